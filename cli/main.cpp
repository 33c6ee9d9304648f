// zelto-cli: the recording-code engine on the command line.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/report.h"

namespace {

constexpr const char* kExamples = R"(Examples:
  $ zelto-cli encode 1995-06-15 4 1930 30
  134
  $ zelto-cli decode 134 1995-06
  4 1930 30
  $ zelto-cli encode --batch < listing.csv > codes.csv

Run 'zelto-cli encode --help' or 'zelto-cli decode --help' for more.)";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Converts TV recording data (date, channel, start time, length) to a "
               "recording code and back.",
               "zelto-cli"};
  app.formatter(makeHelpFormatter());
  app.set_version_flag("--version", "zelto-cli " ZELTO_VERSION);
  app.require_subcommand(1);
  app.footer(kExamples);

  int status = kExitOk;
  addEncodeCommand(app, status);
  addDecodeCommand(app, status);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);  // help, version
    const auto chosen = app.get_subcommands();
    return usageError(chosen.empty() ? "" : chosen.front()->get_name(), e.what());
  }
  return status;
}
