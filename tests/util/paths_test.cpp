/*
 * Checks path handling done on the text alone, with "/" and "\" both taken as separators whatever
 * the platform.
 */
#include "util/paths.h"

#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

// A drive colon also delimits, so C:plan.jww gives plan.jww. An invalid character empties the
// whole result.
TEST(FileNameZ, TakesTheTextAfterTheLastDelimiter) {
  struct Case {
    std::u16string path, want;
  } cases[] = {
      {u"C:/work/data/plan.txt", u"plan.txt"},
      {u"C:\\work\\data\\plan.txt", u"plan.txt"},
      {u"C:plan.jww", u"plan.jww"},
      {u"\\\\server\\share\\図面 1.jww", u"図面 1.jww"},
      {u"plan", u"plan"},
      {u"C:\\work\\", u""},
      {u"", u""},
      {u" \u3000 ", u""},            // blank
      {u"C:\\a<b>.jww", u""},        // invalid characters reject the path
      {u"C:\\a|b.jww", u""},
      {u"C:\\a\tb.jww", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameZ(c.path), c.want) << ToUtf8(c.path);
}

// The new extension brings its own dot, and only the last one is replaced. In ".profile" the whole
// name counts as extension, so removing it leaves nothing.
TEST(ChangeExtZ, ReplacesOnlyTheFileNamesExtension) {
  struct Case {
    std::u16string path, ext, want;
  } cases[] = {
      {u"plan.txt", u"", u"plan"},
      {u"plan.v2.txt", u"", u"plan.v2"},
      {u"plan", u".bak", u"plan.bak"},
      {u"C:\\work.d\\plan", u"", u"C:\\work.d\\plan"},  // a "." in a folder is no extension
      {u"C:\\work.d\\plan.jww", u".dat", u"C:\\work.d\\plan.dat"},
      {u"plan.", u"", u"plan"},
      {u".profile", u"", u""},
      {u"", u".txt", u""},
      {u"a\"b.txt", u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeExtZ(c.path, c.ext), c.want) << ToUtf8(c.path);
}

TEST(SplitPath, SplitsAtSeparatorsAndStopsAtTheLastPart) {
  struct Case {
    std::u16string path;
    // Highest index that may be filled; a negative one acts as 0. At the limit each further part
    // overwrites the last slot: a/b/c/d with 2 puts c there, then d. `want` is the index of the
    // last part, not the count.
    int32_t hi;
    int32_t want;
    std::vector<std::u16string> parts;
  } cases[] = {
      {u"C:/work/data/plan.txt", 80, 3, {u"C:", u"work", u"data", u"plan.txt"}},
      {u"C:\\work\\data\\plan.txt", 80, 3, {u"C:", u"work", u"data", u"plan.txt"}},
      {u"//server/share/a.txt", 80, 3, {u"", u"server", u"share", u"a.txt"}},
      {u"\\\\server\\share\\a.txt", 80, 3, {u"", u"server", u"share", u"a.txt"}},
      {u"plan.txt", 80, 0, {u"plan.txt"}},
      {u"a\\/b", 80, 2, {u"a", u"", u"b"}},  // mixed separators are two single ones
      {u"a/", 80, 1, {u"a", u""}},
      {u"a/b/c/d", 2, 2, {u"a", u"b", u"d"}},   // the last part is reused at the limit
      {u"a/b//c", 1, 1, {u"a", u"c"}},          // a doubled separator at the limit too
      {u"a/b", -3, 0, {u"b"}},
  };
  for (const auto& c : cases) {
    // Old contents show whether unused slots up to the limit are cleared: for "plan.txt", slots 1
    // and 2 must turn empty.
    std::vector<std::u16string> parts(3, u"stale");
    EXPECT_EQ(SplitPath(c.path, parts, c.hi), c.want) << ToUtf8(c.path);
    // Stops here if the vector is too short, since the next loop would index past its end.
    ASSERT_GE(parts.size(), c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(parts[i], c.parts[i]) << ToUtf8(c.path) << " part " << i;
    // The limit is raised to 0 before the cast; -3 as a size_t would be huge and make the loop
    // check slots beyond the limit.
    for (size_t i = c.parts.size(); i < parts.size() && i <= static_cast<size_t>(std::max(c.hi, 0)); ++i)
      EXPECT_EQ(parts[i], u"") << ToUtf8(c.path) << " part " << i;
  }
}

}  // namespace
}  // namespace tovrin
