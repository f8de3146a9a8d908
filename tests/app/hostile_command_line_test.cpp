// The command line on files no host would write: a readable file reads what it can and exits as
// usual with nothing on standard error; only a file that cannot be read is an error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The name is appended as it is, so the folder has to end in a slash.
std::string Hostile(const std::string& name) { return Fixture("hostile/") + name; }

// `text` with every "{F}" replaced by `file`.
std::string WithFile(std::string text, const std::string& file) {
  // The search goes on behind the inserted path, so a path that itself contains "{F}" is not
  // expanded again and the loop ends. With the file "/t/a", "{F}: x" becomes "/t/a: x" and the
  // next search starts at 4.
  for (size_t p = text.find("{F}"); p != std::string::npos; p = text.find("{F}", p + file.size()))
    text.replace(p, 3, file);
  return text;
}

TEST(HostileCommandLine, ReadableFilesExitAsUsualWithWhatWasRead) {
  const std::string zeroRow = "計,0,0,0,0,0,0,0\n";
  struct Case {
    const char* fixture;
    const char* command;  // check, export, or tally (as CSV)
    int exitCode;
    std::string outIs;                // the whole of stdout, when not empty
    std::vector<std::string> outHas;  // else these parts of it
  } cases[] = {
      {"blank_line_100000_then_segment.txt", "check", 1, "{F}: 1 element in SXF user line types (17: 1)\n", {}},
      // Line 3 has more values than are read, so it is no segment: skipped, and said.
      {"tokens_10000_on_a_line.txt", "check", 4, "{F}: no SXF user line types; 1 unreadable line (the first is line 3)\n", {}},
      {"tokens_10000_on_a_line.txt", "export", 0, "", {",354,355,356],\n", "\"LGrpName\":[\"n1 n2 n3 "}},
      {"nul_bytes_sjis.txt", "check", 1, "{F}: 2 elements in SXF user line types (17: 2)\n", {}},
      {"nul_bytes_sjis.txt", "export", 0, "", {"\"st\":\"abcd\"", "\"st\":\"図面\"", "\"st\":\"\xEF\xBF\xBD}\""}},
      {"nul_bytes_utf16le.txt", "check", 1, "{F}: 2 elements in SXF user line types (17: 2)\n", {}},
      {"utf16le_truncated_odd_byte.txt", "check", 1, "{F}: 1 element in SXF user line types (17: 1)\n", {}},
      {"utf16le_truncated_odd_byte.txt", "export", 0, "", {"\"st\":\"ab\xEF\xBF\xBD\""}},
      // The odd byte is a line of its own, of no form.
      {"utf16be_truncated_odd_byte.txt", "check", 1, "{F}: 1 element in SXF user line types (17: 1); 1 unreadable line (the first is line 4)\n", {}},
      {"utf16le_high_surrogate_last.txt", "check", 1, "{F}: 1 element in SXF user line types (18: 1)\n", {}},
      {"utf16le_high_surrogate_last.txt", "export", 0, "", {"\"st\":\"x\\uD83D\"}"}},
      {"sjis_lead_byte_before_crlf_and_at_end.txt", "check", 1, "{F}: 2 elements in SXF user line types (19: 2)\n", {}},
      {"sjis_lead_byte_before_crlf_and_at_end.txt", "export", 0, "", {"\"st\":\"末\xEF\xBF\xBD\""}},
      // Lone surrogates have no UTF-8 form: JSON escapes; a valid pair is one UTF-8 character.
      {"utf16le_unpaired_surrogates.txt", "tally", 0, "", {"\n17,2,0,0,0,0,0,2\n18,0,1,0,0,0,0,1\n", "計,2,1,0,0,0,0,3\n"}},
      {"utf16le_unpaired_surrogates.txt", "export", 0, "",
       {"\"st\":\"a\\uD800b\"}", "\"st\":\"\\uDC00\"}", "\"st\":\"\\uDC00\\uD800\"}",
        "\"st\":\"\xF0\x9F\x98\x80\"}", "\"nam\":\"\\uD800\"}"}},
      {"numbers_out_of_range.txt", "check", 0, "{F}: no SXF user line types\n", {}},
      {"numbers_out_of_range.txt", "export", 0, "",
       {"\"LGrpScale\":[1e+308,1e-320,-0,0,0,99999999999,0,0,0,0,5,1,1,1,1,1],",
        "\"Ltp\":2147483647,\"Wid\":0,\"Attr\":0},\"CrvNo\":0,\"x1\":1e+308,\"y1\":1e-320,\"x2\":-0,\"y2\":0}",
        "\"px\":1e+308,\"py\":-1e+308,\"bai\":0,\"ang\":-0,\"cod\":0}", "\"CurCol\":2147483647,"}},
      {"indicated_points_99_and_out_of_range.txt", "export", 0, "",
       {"\"IPoints\":[{\"no\":1,\"x\":1,\"y\":-1,\"sta\":0},",
        "{\"no\":5,\"x\":5.5,\"y\":-0,\"sta\":2},", "{\"no\":99,\"x\":1e+308,\"y\":-1e+308,\"sta\":0}],",
        "\"IPointN\":101,", "\"IPNo\":2147483647,"}},
      {"text_100000_chars.txt", "check", 1, "{F}: 1 element in SXF user line types (17: 1)\n", {}},
      {"text_100000_chars.txt", "export", 0, "", {"\"st\":\"abcdefghijklmnopqrstuvwxyzabc", "uvwxyzabcd\"}"}},
      {"image_ref_10000_commas.txt", "export", 0, "",
       {"\"DrawExtents\":{\"MinX\":0,\"MinY\":0,\"MaxX\":30,\"MaxY\":20}", ",,,,,,,,\"}]"}},
  };
  for (const auto& c : cases) {
    const std::string file = Hostile(c.fixture);
    SCOPED_TRACE(std::string(c.fixture) + " " + c.command);
    std::vector<std::string> args = {c.command, file};
    if (std::string(c.command) == "tally") args.insert(args.end(), {"--format", "csv"});
    const RunResult r = RunTovrin(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "");
    if (!c.outIs.empty()) {
      EXPECT_EQ(r.out, WithFile(c.outIs, file));
    }
    // Outputs run to 100 KB: say which part is missing, not the whole output.
    for (const std::string& part : c.outHas) {
      EXPECT_NE(r.out.find(part), std::string::npos) << "missing: " << part;
    }
  }
}

TEST(HostileCommandLine, ExportOfAHostileFileIsOneJsonDocument) {
  for (const char* name : {"numbers_out_of_range.txt", "text_100000_chars.txt",
                           "tokens_10000_on_a_line.txt", "nul_bytes_sjis.txt"}) {
    SCOPED_TRACE(name);
    const RunResult r = RunTovrin({"export", Hostile(name)});
    ASSERT_EQ(r.exitCode, 0);
    const nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["EntNo"].size(), j["EntLine"].size() + j["EntCirc"].size() + j["EntArc"].size() +
                                     j["EntText"].size() + j["EntPnt"].size() +
                                     j["EntMark"].size() + j["EntBlk"].size() +
                                     j["EntSld2"].size() + j["EntSldC"].size() +
                                     j["EntSldO"].size());
  }
}

TEST(HostileCommandLine, OnlyAFileThatCannotBeReadIsAnError) {
  struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"/dev/null", "not a regular file"},
      // A regular file whose first read fails: nothing is counted for part of a drawing.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"tally", "check", "export"}) {
      SCOPED_TRACE(std::string(command) + " " + c.path);
      const RunResult r = RunTovrin({command, c.path});
      EXPECT_EQ(r.exitCode, 3);
      // check's report on stdout names every file, this one too.
      EXPECT_EQ(r.out, std::string(command) == "check" ? std::string(c.path) + ": cannot read: " + c.reason + "\n" : "");
      EXPECT_EQ(r.err, std::string("tovrin: cannot read ") + c.path + ": " + c.reason + "\n");
    }
  }
}

TEST(HostileCommandLine, FileNamesWithControlCharactersStayOnOneLine) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tovrin_names_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string named = (dir / "a\nb\x1b.txt").string();
  // copy_file throws when its target exists, so the folder must not hold a copy from before.
  std::filesystem::copy_file(Sample(), named);
  // The name as it should be printed: a control character becomes a backslash, x and two
  // upper-case hex digits, so the line break (0x0A) turns into four visible characters.
  const std::string shown = (dir / "a\\x0Ab\\x1B.txt").string();

  const RunResult found = RunTovrin({"check", named});
  EXPECT_EQ(found.exitCode, 1);
  // rfind with position 0 matches only at the start, so this asks whether the output begins with
  // the escaped path.
  EXPECT_EQ(found.out.rfind(shown + ": ", 0), 0u) << found.out;
  // The one line break is the end of the message; an unescaped one from the name would make it
  // two.
  EXPECT_EQ(std::count(found.out.begin(), found.out.end(), '\n'), 1);

  // The added carriage return names a file that does not exist, which takes the same name through
  // the error message.
  const RunResult missing = RunTovrin({"tally", named + "\r"});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_EQ(missing.err, "tovrin: cannot read " + shown + "\\x0D: No such file or directory\n");
  // Reached even after a failed check, because the checks above do not end the test.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tovrin
