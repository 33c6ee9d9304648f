#include "cli/help_format.h"

#include <CLI/CLI.hpp>

namespace {

class HelpFormatter : public CLI::Formatter {
 public:
  // The positionals are optional to the parser only because --batch takes none.
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = CLI::Formatter::make_usage(app, name);
    if (app->get_option_no_throw("--batch") != nullptr)
      usage += "       " + name + " --batch [--json] < ROWS.csv\n";
    return usage;
  }

  std::string make_option_usage(const CLI::Option* opt) const override {
    return opt->get_name();
  }
};

}  // namespace

std::shared_ptr<CLI::FormatterBase> makeHelpFormatter() { return std::make_shared<HelpFormatter>(); }
