// SPDX-License-Identifier: MIT
// Help pages: the positionals a command needs shown as needed, not as optional,
// and every line wrapped to fit 80 columns.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace CLI {
class FormatterBase;
}

std::shared_ptr<CLI::FormatterBase> makeHelpFormatter();

// Breaks each line longer than width at a blank; the rest keeps the line's
// indent, or lines up under the description of an option or a command.
std::string wrapHelp(std::string_view text, std::size_t width = 80);
