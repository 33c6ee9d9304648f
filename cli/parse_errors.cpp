// SPDX-License-Identifier: MIT
#include "cli/parse_errors.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace {

bool isOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// The option an error is about: CLI11 names it in its message, and the
// message is the only place that has it.
std::string optionIn(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find_first_of(" :=,", at);
    const std::string_view word = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (isOption(word)) return std::string(word);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return {};
}

}  // namespace

std::string describeParseError(const CLI::ParseError& error, const CLI::App& command) {
  const std::vector<std::string> extra = command.remaining();
  if (!extra.empty()) {
    return isOption(extra.front()) ? "unknown option " + extra.front()
                                   : "unexpected argument '" + extra.front() + "'";
  }
  const std::string option = optionIn(error.what());
  const CLI::Option* known = option.empty() ? nullptr : command.get_option_no_throw(option);
  // A flag given a value (--json=yes) fails to convert; an option at the end
  // of the line, without its value, is an argument mismatch.
  if (known != nullptr && known->get_expected_max() == 0) return option + " takes no value";
  if (known != nullptr && known->count() > 1) return option + " is given more than once";
  if (known != nullptr && dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
    return option + " needs a value (" + known->get_type_name() + ")";
  if (!option.empty()) return "cannot use " + option + " this way";
  return "cannot read the command line";
}
