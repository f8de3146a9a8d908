// The command line in the user's language: which language is chosen, that both say the same
// things, that every usage error points to the help, and that the help is the program's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/cli_texts.h"
#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace tovrin::testing;

// Given to RunTovrin as the locale of a run that must answer in Japanese; runs without it are
// expected to answer in English.
constexpr char kJapanese[] = "ja_JP.UTF-8";
// Both help lines include their newline, so an ends_with check on them also proves that nothing
// follows the pointer to the help.
constexpr char kHelpLineEn[] = "Run with --help for more information.\n";
constexpr char kHelpLineJa[] = "詳しくは --help を付けて実行してください。\n";

// Splits at newlines. A closing newline adds no empty entry ("a\nb\n" gives two lines), so a
// message and its help line count as exactly 2. Blank lines in between stay as empty strings,
// which CommandsListed needs to see where a section ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Sets an environment variable for the life of the object (unset when `value` is null).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // no longer be valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null and "" are different requests: null removes the variable, "" leaves it set but empty.
    // The locale cases use both.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // Puts back the old value, or removes the variable again if it was not set before, so that no
  // test leaves its locale to the next one.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// The order is LC_ALL, LC_MESSAGES, LANG, and the first one that is not empty decides alone. With
// LC_ALL "C" and both others Japanese the answer is English: a later variable is not asked because
// an earlier one names another language.
TEST(CliLanguage, TheFirstLocaleSetDecides) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    CliLanguage expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, CliLanguage::kEnglish},
      {nullptr, nullptr, "ja_JP.UTF-8", CliLanguage::kJapanese},
      {nullptr, nullptr, "ja", CliLanguage::kJapanese},
      {nullptr, nullptr, "ja_JP.eucJP", CliLanguage::kJapanese},
      {nullptr, nullptr, "jam_JM", CliLanguage::kEnglish},  // Jamaican, not Japanese
      {nullptr, nullptr, "C.UTF-8", CliLanguage::kEnglish},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", CliLanguage::kJapanese},
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", CliLanguage::kEnglish},
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", CliLanguage::kEnglish},
      {"ja_JP.UTF-8", "C", "C", CliLanguage::kJapanese},
      {"", "", "ja_JP.UTF-8", CliLanguage::kJapanese},  // set but empty counts as not set
  };
  for (const Case& c : cases) {
    // The three objects live to the end of the loop body, so the language must be asked inside it.
    // They are undone in reverse order before the next case sets its own values.
    const ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
    EXPECT_EQ(CliLanguageOfUser(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// A translation that drops or invents an argument says something else than the other language.
TEST(CliLanguage, BothLanguagesHaveEveryTextWithTheSameArguments) {
  // kCount marks the end of the keys, so a text added before it is checked here without a change
  // to this test.
  for (int k = 0; k < static_cast<int>(CliText::kCount); ++k) {
    const auto key = static_cast<CliText>(k);
    // The markers stand out from ordinary wording, so finding "<1>" in a result shows that the
    // text uses its second argument. A text that takes fewer than three simply lacks the other
    // markers, in both languages alike.
    const std::string ja = SayIn(CliLanguage::kJapanese, key, {"<0>", "<1>", "<2>"});
    const std::string en = SayIn(CliLanguage::kEnglish, key, {"<0>", "<1>", "<2>"});
    EXPECT_FALSE(ja.empty()) << k;
    EXPECT_FALSE(en.empty()) << k;
    // Two equal strings count as a missing translation, even where the wording could have been the
    // same.
    EXPECT_NE(ja, en) << k;
    for (const char* arg : {"<0>", "<1>", "<2>"}) {
      // Only the presence of an argument is compared, not its position or how often it appears,
      // since Japanese word order may put "<1>" before "<0>".
      EXPECT_EQ(ja.find(arg) != std::string::npos, en.find(arg) != std::string::npos) << k << " " << arg;
    }
  }
}

// Whatever is wrong with the arguments, and whoever finds it (the parser, a validator, a command
// after parsing), the error is one line and then the pointer to the help, in either language.
TEST(CliLanguage, EveryUsageErrorEndsWithTheHelpLine) {
  // The list covers misspelled commands, a file before its command, missing and surplus arguments,
  // bad option values, and options that do not go together (--type with --kind block). A row may
  // be added only if the run ends with code 2, which the loop demands of them all.
  const std::vector<std::vector<std::string>> cases = {
      {"tallly", Sample()},
      {Sample(), "tally"},
      {"tally"},
      {"tally", Sample(), "--format"},
      {"tally", Sample(), "--format", "xml"},
      {"tally", Sample(), "--bogus"},
      {"export", Sample(), Sample()},
      {"list", Sample(), "--type", "33"},
      {"list", Sample(), "--kind", "square"},
      {"list", Sample(), "--type", "17", "--kind", "block"},
      {"pick", Sample(), "1"},
      {"pick", Sample(), "x", "0"},
      {"pick", Sample(), "0", "0", "--tol", "-1"},
      {"render", Sample()},
      {"render", Sample(), "-o", "a.bmp"},
      {"render", Sample(), "--trace", "--size", "3"},
      {"render", Sample(), "--trace", "--window", "0,0,1"},
      {"render", Sample(), "--trace=maybe"},
      {"report", Sample()},
      {"report", Sample(), "-o", "a.pdf", "--printer", "x"},
      {"report", Sample(), "-o", "a.pdf", "--paper", "a5"},
      {"-"},
      {Sample(), Sample()},
  };
  for (const auto& args : cases) {
    std::string name;
    for (const std::string& a : args) name += a + " ";
    const RunResult en = RunTovrin(args, true);
    const RunResult ja = RunTovrin(args, true, kJapanese);
    // Both runs must keep stdout empty, so that a script reading the output never takes an error
    // for data.
    for (const RunResult* r : {&en, &ja}) {
      EXPECT_EQ(r->exitCode, 2) << name << r->err;
      EXPECT_EQ(r->out, "") << name;
      const std::vector<std::string> lines = Lines(r->err);
      // An assertion rather than an expectation, because lines[0] is read next and would not exist
      // if stderr were empty. When it fails, the remaining cases are not run.
      ASSERT_EQ(lines.size(), 2u) << name << r->err;
      EXPECT_TRUE(lines[0].starts_with("tovrin: ")) << name << r->err;
    }
    EXPECT_TRUE(en.err.ends_with(kHelpLineEn)) << name << en.err;
    EXPECT_TRUE(ja.err.ends_with(kHelpLineJa)) << name << ja.err;
    // The arguments quoted in the two messages are the same, so the first lines can differ only
    // through their wording.
    EXPECT_NE(Lines(en.err)[0], Lines(ja.err)[0]) << name << "said alike in both";
  }
}

// The expected texts are beginnings of stderr. Those that end in a newline fix the whole first
// line; the ones that stop after "tally, list," leave the rest of the command list open. A lone
// "render2" is named as an unknown command, while in "a.txt b.txt" the first argument passes as a
// file and only the second is reported.
TEST(CliLanguage, MistakesAreNamedForWhatTheyAre) {
  struct Case {
    std::vector<std::string> args;
    const char* locale;
    std::string errStarts;
  } cases[] = {
      {{"tallly", "x.txt"}, "C", "tovrin: unknown command: tallly (the commands: tally, list,"},
      {{"render2"}, "C", "tovrin: unknown command: render2 "},
      {{"tallly", "x.txt"}, kJapanese, "tovrin: tallly というコマンドはありません（コマンド: tally, list,"},
      {{Sample(), "check"}, "C", "tovrin: the command comes before the file: tovrin check " + Sample() + "\n"},
      {{"render", Sample(), "--trace", "--size", "3"}, "C",
       "tovrin: --size: must be WxH, each a whole number from 1 to 10000 (1024x768)\n"},
      {{"tally"}, "C", "tovrin: FILE is missing\n"},
      {{"tally"}, kJapanese, "tovrin: FILE がありません\n"},
      {{"list", Sample(), "--format", "xml"}, "C", "tovrin: --format: xml is not one of text, csv, json\n"},
      {{"tally", Sample(), "--format"}, "C", "tovrin: --format needs a value\n"},
      {{"a.txt", "b.txt"}, "C", "tovrin: unexpected arguments: b.txt\n"},
      {{"tally", Sample(), "--bogus=1"}, "C", "tovrin: unknown option: --bogus\n"},
      {{"--bogus"}, kJapanese, "tovrin: --bogus というオプションはありません\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunTovrin(c.args, true, c.locale);
    EXPECT_EQ(r.exitCode, 2) << c.errStarts;
    EXPECT_TRUE(r.err.starts_with(c.errStarts)) << r.err;
  }
}

// The reason the system gives is said in the sentence's language, not mixed into it.
TEST(CliLanguage, JapaneseSentencesCarryJapaneseReasons) {
  // Here stdout and stderr are compared in full. The exit codes are 0 for no user line types, 1
  // for some found (2 + 2 + 2 + 2 + 1 = 9), 3 for input that is unreadable or no selection, and 4
  // when nothing was found but some lines could not be read.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"tally", "nothere.txt"}, 3, "", "tovrin: nothere.txt を読めません: ファイルがありません\n"},
      {{"tally", TOVRIN_TEST_DATA}, 3, "", std::string("tovrin: ") + TOVRIN_TEST_DATA + " を読めません: フォルダです\n"},
      {{"check", Sample()}, 1, Sample() + ": SXFユーザー線種の要素が 9 個（17: 2, 18: 2, 19: 2, 20: 2, 23: 1）\n", ""},
      {{"check", Fixture("check_only_uncounted_line_types.txt")}, 0,
       Fixture("check_only_uncounted_line_types.txt") + ": SXFユーザー線種はありません\n", ""},
      {{"check", Fixture("hostile/empty.txt")}, 3,
       Fixture("hostile/empty.txt") + " は Jw_cad の選択図形ファイルではありません\n",
       "tovrin: " + Fixture("hostile/empty.txt") + " は Jw_cad の選択図形ファイルではありません\n"},
      {{"check", Fixture("verdict/skipped_lines_segments_ending_in_a_blank.txt")}, 4,
       Fixture("verdict/skipped_lines_segments_ending_in_a_blank.txt") +
           ": SXFユーザー線種はありません。読めない行 3（最初は 3 行目）\n",
       ""},
  };
  for (const Case& c : cases) {
    const RunResult r = RunTovrin(c.args, true, kJapanese);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// The commands the program's help lists ("  tally   print the count ...").
std::vector<std::string> CommandsListed(const std::string& help) {
  // Collects command names from the heading in either language down to the next blank line.
  // Reading them from the help itself lets the test below follow the program's own list.
  std::vector<std::string> out;
  bool inCommands = false;
  for (const std::string& line : Lines(help)) {
    if (line == "Commands:" || line == "コマンド:") {
      inCommands = true;
    } else if (line.empty()) {
      inCommands = false;
    } else if (inCommands && line.starts_with("  ") && line[2] != ' ') {
      // In "  tally   print" the name starts at 2 and the next space is at 7, so 7 - 2 = 5
      // characters are taken. Lines indented by more than two spaces are continued descriptions
      // and were passed over by the test on line[2].
      out.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return out;
}

TEST(CliLanguage, TheHelpIsWrittenForTheUser) {
  for (const char* locale : {"C", kJapanese}) {
    const RunResult program = RunTovrin({"--help"}, true, locale);
    ASSERT_EQ(program.exitCode, 0);
    EXPECT_THAT(program.out, HasSubstr("tovrin COMMAND FILE"));
    const std::vector<std::string> commands = CommandsListed(program.out);
    // These names are the least the help must list. Further commands are allowed, and their own
    // help is checked below as well.
    for (const char* c : {"tally", "list", "types", "check", "export", "pick", "render"}) {
      EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c << "\n" << program.out;
    }
    // The comparison goes through std::string so that it compares the characters; two const char*
    // would be compared by address.
    const std::string exitCodes = locale == std::string("C") ? "Exit codes:" : "終了コード:";
    EXPECT_THAT(program.out, HasSubstr(exitCodes)) << locale;
    std::vector<std::string> helps = {program.out};
    for (const std::string& c : commands) {
      const RunResult r = RunTovrin({c, "--help"}, true, locale);
      ASSERT_EQ(r.exitCode, 0) << c;
      EXPECT_THAT(r.out, Not(HasSubstr(exitCodes))) << c << ": the exit codes are said once, in the program's help";
      helps.push_back(r.out);
    }
    // The parser's own way of writing types, defaults and requirements never shows, and no line
    // runs past a terminal's 100 columns (a character beyond ASCII takes two).
    for (const std::string& h : helps) {
      for (const std::string& line : Lines(h)) {
        size_t columns = 0;
        // Counts columns from UTF-8 bytes: an ASCII byte is 1, the first byte of a longer
        // character (0xC0 and up) is 2, and its following bytes are 0. So "使い", six bytes long,
        // counts 2 + 2 = 4 columns.
        for (const char c : line) columns += static_cast<unsigned char>(c) < 0x80 ? 1 : (static_cast<unsigned char>(c) >= 0xC0 ? 2 : 0);
        EXPECT_LE(columns, 100u) << line;
      }
      for (const char* artefact : {"TEXT", "REQUIRED", ":{", "=text", "[OPTIONS]", "SUBCOMMAND", ":NUMBER"}) {
        EXPECT_THAT(h, Not(HasSubstr(artefact))) << locale << "\n" << h;
      }
    }
  }
  // The usage line is translated, but the option names and their placeholders are the same in both
  // languages, so they can be looked for literally.
  const RunResult render = RunTovrin({"render", "--help"}, true, kJapanese);
  EXPECT_THAT(render.out, HasSubstr("使い方: tovrin render FILE [-o OUT] [--format FORMAT] [--size WxH]"));
  for (const char* option : {"-o, --output OUT", "--window X1,Y1,X2,Y2", "--view-units", "--trace", "-h, --help"}) {
    EXPECT_THAT(render.out, HasSubstr(option)) << option;
  }
}

TEST(CliLanguage, ADashReadsStandardInput) {
  // Read in binary so that the bytes sent to standard input are exactly those of the file, line
  // endings included.
  std::ifstream in(Sample(), std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const RunResult fromFile = RunTovrin({"tally", Sample(), "--format", "json"});
  // The last argument of RunTovrin is what the program receives on standard input.
  const RunResult fromInput = RunTovrin({"tally", "-", "--format", "json"}, false, "C.UTF-8", sample);
  EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
  // The whole output is compared, so the JSON must not depend on whether the input came by name or
  // through the dash.
  EXPECT_EQ(fromInput.out, fromFile.out);
  const RunResult check = RunTovrin({"check", "-"}, false, "C.UTF-8", sample);
  EXPECT_EQ(check.exitCode, 1);
  // Where a path would stand at the start of the line, the dash itself names the input.
  EXPECT_EQ(check.out, "-: 9 elements in SXF user line types (17: 2, 18: 2, 19: 2, 20: 2, 23: 1)\n");
  // Nothing on standard input is no selection.
  const RunResult empty = RunTovrin({"check", "-"}, false, "C.UTF-8", "");
  // Empty standard input ends with 3, the same code as an empty file given by name.
  EXPECT_EQ(empty.exitCode, 3);
  EXPECT_EQ(empty.out, "-: not a Jw_cad selection\n");
}

}  // namespace
}  // namespace tovrin
