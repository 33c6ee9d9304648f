// SPDX-License-Identifier: MIT
// zelto-cli: the recording-code engine on the command line.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/entry.h"
#include "cli/help_format.h"
#include "cli/parse_errors.h"
#include "cli/report.h"
#include "cli/verify.h"

namespace {

constexpr const char* kExamples = R"(Examples:
  $ zelto-cli encode 1995-06-15 4 1930 30
  134
  $ zelto-cli decode 134 1995-06
  4 1930 30
  $ zelto-cli encode --batch listing.csv > codes.csv
  $ zelto-cli encode --batch listing.csv | zelto-cli decode --batch
  title,date,channel,start,length,code,error
  News,1995-06-15,4,1930,30,134,
  Film,1995-13-01,,,,,Invalid date

Exit status: 0 done, 1 rejected (or a batch row failed), 2 usage error, 3 the
input could not be read or the output not written, 128 + N stopped by signal
N: 130 Ctrl+C (INT), 143 TERM, 129 HUP, 141 a closed pipe (PIPE). A batch
stopped either way has written only whole records, and says how many.
Run 'zelto-cli help COMMAND' for a command's arguments, options and examples.)";

// Ends the page with a line break if it has none; an empty text stays empty.
int writeHelp(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  return writeOut(text);
}

// A lone "-" is not an option, so main reports it as an unknown command.
bool isOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// The empty filter selects all commands added to app, whereas get_subcommands() without an
// argument gives those found on the command line.
std::string commandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands({}))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

// help [COMMAND]: the same pages as --help.
void addHelpCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand("help", "Show this help, or a command's");
  auto topic = std::make_shared<std::string>();
  command->add_option("COMMAND", *topic, "The command to explain")->type_name("");
  command->callback([&app, topic, &status] {
    if (topic->empty()) {
      // Calls the formatter directly because app.help() hands over to the chosen command, which at
      // this point is help itself.
      status = writeHelp(app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal));
      return;
    }
    for (CLI::App* other : app.get_subcommands({})) {
      if (other->get_name() == *topic) {
        // The program's name goes in front, so that the usage line reads "zelto-cli decode" and
        // not just "decode".
        status = writeHelp(other->help(app.get_name()));
        return;
      }
    }
    status = usageError("", "'" + *topic + "' is not a command; the commands are " + commandNames(app));
  });
}

// Asked for before the command line is read, so that an error in reading it
// is JSON too.
bool wantsJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg == "--json" || arg.starts_with("--json=")) return true;
  }
  return false;
}

}  // namespace

int cliMain(int argc, char** argv) {
  setJsonErrors(wantsJson(argc, argv));
  CLI::App app{"Converts TV recording data (date, channel, start time, length) to a "
               "recording code and back.",
               "zelto-cli"};
  app.formatter(makeHelpFormatter());
  // Before the commands are added: each takes its help flag from here.
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.set_version_flag("-V,--version", "zelto-cli " ZELTO_VERSION, "Show the version and exit");
  app.require_subcommand(1);
  // "/path" is a file, not an option, on Windows too; the commands inherit this.
  app.allow_windows_style_options(false);
  app.footer(kExamples);

  int status = kExitOk;
  addEncodeCommand(app, status);
  addDecodeCommand(app, status);
  addVerifyCommand(app, status);
  addHelpCommand(app, status);
  for (CLI::App* command : app.get_subcommands({})) command->group("Commands");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return writeHelp(app.help());
  } catch (const CLI::CallForVersion& e) {
    return writeOut(std::string(e.what()) + "\n");
  } catch (const CLI::ParseError& e) {
    const auto chosen = app.get_subcommands();
    if (!chosen.empty())
      return usageError(chosen.front()->get_name(), describeParseError(e, *chosen.front()));
    // Without a command CLI11 would only say that one is required.
    if (argc > 1) {
      const std::string arg = argv[1];
      if (isOption(arg) && app.get_option_no_throw(arg.substr(0, arg.find('='))) != nullptr)
        return usageError("", describeParseError(e, app));
      if (isOption(arg)) return usageError("", "unknown option " + arg);
      return usageError("", "'" + arg + "' is not a command; the commands are " + commandNames(app));
    }
    return usageError("", "a command is needed; the commands are " + commandNames(app));
  }
  return status;
}
