// SPDX-License-Identifier: MIT
#include "cli/help_format.h"

#include <CLI/CLI.hpp>

namespace {

class HelpFormatter : public CLI::Formatter {
 public:
  // The positionals are optional to the parser only because --batch takes none.
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = CLI::Formatter::make_usage(app, name);
    if (app->get_option_no_throw("--batch") != nullptr)
      usage += "       " + name + " --batch[=FILE] [--json] [--header | --no-header] [--delimiter CHAR | --tsv] [--jobs N]\n";
    return usage;
  }

  std::string make_option_usage(const CLI::Option* opt) const override {
    return opt->get_name();
  }

  // Only the value's name: CLI11 would add its types and validators
  // ("M:INT in [1 - 12] ..."), which the description says in words.
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (opt->get_type_size() == 0 || opt->get_type_name().empty()) return {};
    if (opt->get_expected_min() == 0) return "[=" + opt->get_type_name() + "]";
    return " " + opt->get_type_name();
  }

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    return wrapHelp(CLI::Formatter::make_help(app, name, mode));
  }
};

// Where a wrapped line's continuation starts: under the description when the
// line is a name and its description, else under the line's own first word.
std::size_t hangingIndent(std::string_view line, std::size_t column) {
  const std::size_t lead = line.find_first_not_of(' ');
  if (lead == 0 || lead == std::string_view::npos) return 0;
  if (line.size() > column && line[column] != ' ' && line.substr(column - 2, 2) == "  ") return column;
  return lead;
}

}  // namespace

std::shared_ptr<CLI::FormatterBase> makeHelpFormatter() {
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->label("SUBCOMMAND", "COMMAND");
  formatter->label("Positionals", "Arguments");
  return formatter;
}

std::string wrapHelp(std::string_view text, std::size_t width) {
  constexpr std::size_t kColumn = 30;  // CLI11's column for descriptions
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    const bool last = newline == std::string_view::npos;
    const std::string_view line = text.substr(at, last ? std::string_view::npos : newline - at);
    at = last ? text.size() : newline + 1;
    const std::size_t indent = hangingIndent(line, kColumn);
    std::string rest(line);
    while (rest.size() > width) {
      const std::size_t start = rest.find_first_not_of(' ');
      const std::size_t cut = rest.rfind(' ', width);
      if (cut == std::string::npos || cut <= start) break;  // a word wider than the room stays whole
      std::size_t end = cut;
      while (end > start && rest[end - 1] == ' ') --end;
      const std::size_t next = rest.find_first_not_of(' ', cut);
      out.append(rest, 0, end);
      if (next == std::string::npos) {  // only blanks were past the edge
        rest.clear();
        break;
      }
      out += '\n';
      rest = std::string(indent, ' ') + rest.substr(next);
    }
    out += rest;
    if (!last) out += '\n';
  }
  return out;
}
