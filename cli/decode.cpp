// SPDX-License-Identifier: MIT
// zelto-cli decode: a code, with the month it applies to, to its recording.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/batch_flags.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/report.h"

namespace {

// Shown as the footer of the command's help. The help formatter wraps lines longer than 80 columns
// at a blank, so a sample line prints as typed while it stays within that width.
constexpr const char* kExamples = R"(Examples:
  $ zelto-cli decode 134 1995-06
  4 1930 30
  $ zelto-cli decode 134 1995-06 --json
  {"channel":4,"start":"19:30","length":30}
  $ zelto-cli decode 629909 1997-03
  zelto-cli: PANIC, Illegal table index
  $ printf 'code,date\n134,1995-06\n7047,1995-06-15\n' \
      | zelto-cli decode --batch
  code,date,channel,start,length,error
  134,1995-06,4,1930,30,
  7047,1995-06-15,4,1900,30,
  $ printf '134,1995-06\n\n134,1995-13\n' | zelto-cli decode --batch --json
  {"line":1,"channel":4,"start":"19:30","length":30}
  {"line":2,"blank":true}
  {"line":3,"error":"Invalid date!"}

The start is shown as the dialog shows it: 1930, 930, midnight as 0.

A batch's first row is its header when it names the columns code and date,
in any order and case; other columns pass through; a
result column the input already has (channel, start, length, error) is filled
in place, so that the output of encode --batch decodes as it is. Without a
header (or with --no-header) the rows are CODE,DATE.

With --json every error, a usage error too, is {"error":"..."} on stdout,
where the result goes. A batch stopped by a signal or a failed write leaves
only whole records and says how many.

Exit status: 0 done, 1 rejected (or a batch row failed), 2 usage error (or a
header without a needed column), 3 the input could not be read or the output
not written, 128 + N stopped by signal N (130 INT, 143 TERM, 129 HUP, 141
PIPE).)";

// The parser writes straight into these members, so the struct has to live until the command's
// callback has run.
struct DecodeArgs {
  std::string code, date;
  bool json = false;
  BatchFlags batch;
};

// Batch mode is settled first, because it may leave the positionals out and uses the first of
// them, the code, as the name of the input file. After that, a flag that needs --batch is a usage
// error, and so is a missing argument.
int runDecode(const CLI::App& command, const DecodeArgs& args) {
  const char* names[] = {arg::kCode, arg::kDate};
  if (batchGiven(command))
    return runBatchFlags(command, Direction::Decode, args.json, args.batch, names, args.code);
  if (const std::string flag = batchOnlyFlag(args.batch); !flag.empty())
    return usageError("decode", flag + " goes with --batch");
  // The parser treats both positionals as optional for the sake of --batch, so their presence is
  // checked here. With both missing, the code is the one reported.
  for (const char* name : names)
    if (command.count(name) == 0) return usageError("decode", std::string("missing ") + name);

  Decoded result;
  std::string message;
  // A rejection does not return early: the line is formatted whatever the status is, and
  // reportSingle gets status, line and message together.
  const Status status = decodeRequest({args.code, args.date}, result, message);
  std::string line;
  if (args.json) {
    appendJsonDecoded(line, result);
  } else {
    // Channel 4, start 1930, length 30 gives "4 1930 30". The start is a plain number here, so
    // midnight is 0; the JSON form goes through appendClock and has "00:00".
    appendNumber(line, result.channel);
    line += ' ';
    appendNumber(line, result.start);
    line += ' ';
    appendNumber(line, result.length);
  }
  line += '\n';
  return reportSingle("decode", status, line, message, args.json);
}

}  // namespace

// The callback keeps a reference to status, so the caller's variable must outlive the parse.
void addDecodeCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "decode", "Turn a code and the month it applies to into channel, start time and length");
  auto args = std::make_shared<DecodeArgs>();
  // Positionals are filled in the order they are added: code, then date. The empty type name keeps
  // the help from printing a type after the argument's name.
  command->add_option(arg::kCode, args->code,
                      "Recording code: 1 to 999999 (with --batch: the FILE of rows, - for stdin)")->type_name("");
  command->add_option(arg::kDate, args->date,
                      "Month the code applies to: YYYY-MM, YYYY-MM-DD (the day is "
                      "checked, then takes no part), or today, yesterday, tomorrow")
      ->type_name("");
  command->add_flag("--json", args->json,
                    "Print each result as a JSON object, the start as \"HH:MM\"");
  addBatchFlags(*command, args->batch, "write each row back with channel, start, length and error columns", "CODE,DATE");
  command->footer(kExamples);
  command->callback([command, args, &status] { status = runDecode(*command, *args); });
}
