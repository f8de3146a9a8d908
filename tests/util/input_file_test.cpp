/*
 * Checks the reason given for a path that cannot be read as a file, where an empty string means
 * that it can.
 */
#include "util/input_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tovrin {
namespace {

namespace fs = std::filesystem;

TEST(UnreadableReason, SaysWhyAPathDoesNotReadAsAFile) {
  const fs::path dir = fs::temp_directory_path() / "tovrin_unreadable_reason";
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // examined.
  std::ofstream(dir / "a.txt") << "x";
  struct Case {
    fs::path path;
    std::string want;
  } cases[] = {
      {dir / "a.txt", ""},
      {dir / "missing.txt", "No such file or directory"},
      {dir / "missing" / "a.txt", "No such file or directory"},
      {dir, "Is a directory"},
#ifndef _WIN32
      {"/dev/null", "not a regular file"},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(UnreadableReason(c.path), c.want) << c.path;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tovrin
