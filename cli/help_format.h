// Help pages: the positionals a command needs shown as needed, not as optional.
#pragma once

#include <memory>

namespace CLI {
class FormatterBase;
}

std::shared_ptr<CLI::FormatterBase> makeHelpFormatter();
