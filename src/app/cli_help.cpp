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

// Two columns, the second aligned after the widest first one (at most 24 wide; a longer first
// column puts its text on the next line).
void WriteColumns(std::string& out, const Lines& lines) {
  size_t width = 0;
  for (const auto& [left, right] : lines) width = std::max(width, left.size());
  width = std::min<size_t>(width, 24);
  for (const auto& [left, right] : lines) {
    out += "  " + left;
    if (left.size() > width) {
      out += "\n  " + std::string(width, ' ');
    } else {
      out += std::string(width - left.size(), ' ');
    }
    out += "  " + right + "\n";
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
  std::string usage = "tovrin " + command.get_name();
  Lines arguments;
  Lines options;
  for (const CLI::Option* opt : command.get_options()) {
    if (opt == command.get_help_ptr()) continue;
    usage += " " + UsageOf(*opt);
    std::string left = NamesOf(*opt);
    const std::string value = ValueOf(*opt);
    if (!value.empty()) left += " " + value;
    (opt->nonpositional() ? options : arguments).emplace_back(left, opt->get_description());
  }
  options.emplace_back("-h, --help", Say(CliText::kHelpCommandHelp));
  std::string out = Say(CliText::kHelpUsage) + " " + usage + "\n" + command.get_description() + "\n";
  if (!arguments.empty()) {
    out += "\n" + Say(CliText::kHelpArguments) + "\n";
    WriteColumns(out, arguments);
  }
  out += "\n" + Say(CliText::kHelpOptions) + "\n";
  WriteColumns(out, options);
  return out;
}

}  // namespace tovrin
