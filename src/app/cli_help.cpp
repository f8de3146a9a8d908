#include "app/cli_help.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/cli_texts.h"

namespace tovrin {

namespace {

std::vector<const CLI::App*> Commands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App*) { return true; });
}

// "-o, --output" as the option list shows an option's names; a positional by its name.
std::string NamesOf(const CLI::Option& opt) {
  if (!opt.nonpositional()) return opt.get_name(true);
  std::string out;
  for (const std::string& s : opt.get_snames()) out += (out.empty() ? "-" : ", -") + s;
  for (const std::string& l : opt.get_lnames()) out += (out.empty() ? "--" : ", --") + l;
  return out;
}

// What an option takes ("FORMAT"), empty for a flag.
std::string ValueOf(const CLI::Option& opt) {
  if (!opt.nonpositional() || opt.get_type_size_max() == 0 || opt.get_expected_max() == 0) return {};
  return opt.get_type_name();
}

// The short name where there is one ("-o OUT"), as the usage line writes an option.
std::string UsageOf(const CLI::Option& opt) {
  std::string out;
  if (!opt.nonpositional()) {
    out = opt.get_name(true);
    if (opt.get_items_expected_max() > 1) out += "...";
  } else {
    out = opt.get_snames().empty() ? "--" + opt.get_lnames().front() : "-" + opt.get_snames().front();
    const std::string value = ValueOf(opt);
    if (!value.empty()) out += " " + value;
  }
  return opt.get_required() ? out : "[" + out + "]";
}

using Lines = std::vector<std::pair<std::string, std::string>>;

constexpr size_t kHelpWidth = 100;  // columns of a help line, as a terminal shows them

// `text` cut into lines of at most `width` columns (a character beyond ASCII takes two): after a
// space, or anywhere after a Japanese character; a word longer than the line stays whole.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;     // of the current line
  size_t columns = 0;   // it takes so far
  size_t cut = 0;       // the last place it may end (0: none yet)
  size_t columnsAtCut = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t w = lead < 0x80 ? 1 : 2;
    if (columns + w > width && cut > start) {
      lines.push_back(text.substr(start, cut - start));
      while (cut < text.size() && text[cut] == ' ') ++cut;
      columns -= columnsAtCut;
      start = cut;
      if (i < start) {
        i = start;
        columns = 0;
        continue;
      }
    }
    columns += w;
    i += len;
    if (lead == ' ' || lead >= 0x80) {
      cut = lead == ' ' ? i - 1 : i;
      columnsAtCut = columns;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Columns `text` takes on a terminal, a character beyond ASCII two.
size_t DisplayWidth(std::string_view text) {
  size_t w = 0;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) ++w;
    else if (u >= 0xC0) w += 2;  // a lead byte; continuation bytes add nothing
  }
  return w;
}

// Two columns, the second aligned after the widest first one (at most 24 wide; a longer first
// column puts its text on the next line) and wrapped to the help's width.
void WriteColumns(std::string& out, const Lines& lines) {
  size_t width = 0;
  for (const auto& [left, right] : lines) width = std::max(width, left.size());
  width = std::min<size_t>(width, 24);
  const std::string indent(2 + width + 2, ' ');
  for (const auto& [left, right] : lines) {
    out += "  " + left;
    if (left.size() > width) {
      out += "\n" + indent;
    } else {
      out += std::string(width - left.size(), ' ') + "  ";
    }
    const std::vector<std::string> parts = Wrapped(right, kHelpWidth - indent.size());
    for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "\n" + indent : "") + parts[i];
    out += "\n";
  }
}

}  // namespace

std::string CommandNames(const CLI::App& app) {
  std::string out;
  for (const CLI::App* c : Commands(app)) out += (out.empty() ? "" : ", ") + c->get_name();
  return out;
}

std::string ProgramHelp(const CLI::App& app) {
  std::string out = Say(CliText::kHelpAbout) + "\n\n" + Say(CliText::kHelpUsage) + "\n";
  WriteColumns(out, {{"tovrin [FILE]", Say(CliText::kHelpUsageWindow)},
                     {"tovrin COMMAND FILE", Say(CliText::kHelpUsageCommand)},
                     {"tovrin --version", Say(CliText::kHelpUsageVersion)}});
  out += "\n" + Say(CliText::kHelpCommands) + "\n";
  Lines commands;
  for (const CLI::App* c : Commands(app)) commands.emplace_back(c->get_name(), c->get_description());
  WriteColumns(out, commands);
  out += "\n" + Say(CliText::kHelpOptions) + "\n";
  WriteColumns(out, {{"-h, --help", Say(CliText::kHelpOptionHelp)},
                     {"--version", Say(CliText::kHelpOptionVersion)}});
  out += "\n" + Say(CliText::kHelpExitCodes) + "\n";
  return out;
}

std::string CommandHelp(const CLI::App& command) {
  std::string usage;
  Lines arguments;
  Lines options;
  for (const CLI::Option* opt : command.get_options()) {
    if (opt == command.get_help_ptr()) continue;
    usage += (usage.empty() ? "" : " ") + UsageOf(*opt);
    std::string left = NamesOf(*opt);
    const std::string value = ValueOf(*opt);
    if (!value.empty()) left += " " + value;
    (opt->nonpositional() ? options : arguments).emplace_back(left, opt->get_description());
  }
  options.emplace_back("-h, --help", Say(CliText::kHelpCommandHelp));
  // The usage line wraps under its first argument.
  const std::string head = Say(CliText::kHelpUsage) + " tovrin " + command.get_name() + " ";
  const std::string indent(DisplayWidth(head), ' ');
  std::string out = head;
  const std::vector<std::string> parts = Wrapped(usage, kHelpWidth - indent.size());
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "\n" + indent : "") + parts[i];
  out += "\n" + command.get_description() + "\n";
  if (!arguments.empty()) {
    out += "\n" + Say(CliText::kHelpArguments) + "\n";
    WriteColumns(out, arguments);
  }
  out += "\n" + Say(CliText::kHelpOptions) + "\n";
  WriteColumns(out, options);
  return out;
}

}  // namespace tovrin
