// zelto-cli: the recording-code engine on the command line.
#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/report.h"
#include "cli/verify.h"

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
  addVerifyCommand(app, status);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);  // help, version
    const auto chosen = app.get_subcommands();
    if (!chosen.empty()) return usageError(chosen.front()->get_name(), e.what());
    // Without a subcommand CLI11 would only say that one is required.
    if (argc > 1 && argv[1][0] != '-') {
      std::string names;
      for (const CLI::App* command : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + command->get_name();
      return usageError("", std::string("'") + argv[1] + "' is not a command; the commands are " + names);
    }
    return usageError("", e.what());
  }
  return status;
}
