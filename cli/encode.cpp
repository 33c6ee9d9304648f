// SPDX-License-Identifier: MIT
// zelto-cli encode: a recording to its code.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/batch_flags.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/report.h"

namespace {

// The listing.csv pipeline and its output also stand in the main help page in cli/main.cpp; change
// both together.
constexpr const char* kExamples = R"(Examples:
  $ zelto-cli encode 1995-06-15 4 1930 30
  134
  $ zelto-cli encode 1995-06-15 4 19:30 30 --json
  {"code":134}
  $ zelto-cli encode 1995-06-15 4 19:45 30
  zelto-cli: Invalid start time
  $ cat listing.csv
  title,date,channel,start,length
  News,1995-06-15,4,1930,30
  Film,1995-13-01,4,1930,30
  $ zelto-cli encode --batch listing.csv
  title,date,channel,start,length,code,error
  News,1995-06-15,4,1930,30,134,
  Film,1995-13-01,4,1930,30,,Invalid date
  $ zelto-cli encode --batch listing.csv | zelto-cli decode --batch
  title,date,channel,start,length,code,error
  News,1995-06-15,4,1930,30,134,
  Film,1995-13-01,,,,,Invalid date

The date is checked as the dialog checks it: months 1 to 12, days 1 to 31 in
every month. Any year works; only its last two digits count. today, yesterday
and tomorrow are dates too, by the local clock.

A batch's first row is its header when it names the columns date, channel,
start and length, in any order and case; other columns pass through byte for
byte. Without a header (or with --no-header) the rows are
DATE,CHANNEL,START,LENGTH. A quoted field may hold the delimiter, quotes
doubled ("") and line breaks; CR, LF and CRLF all end lines. A row is at most
65536 bytes. Every row gets one row back, a blank one a row of empty fields; with --json,
one object per line that carries the row's first line number.

With --json every error, a usage error too, is {"error":"..."} on stdout,
where the result goes. A batch stopped by a signal or a failed write leaves
only whole records and says how many.

Exit status: 0 done, 1 rejected (or a batch row failed), 2 usage error (or a
header without a needed column), 3 the input could not be read or the output
not written, 128 + N stopped by signal N (130 INT, 143 TERM, 129 HUP, 141
PIPE).)";

// Channel, start and length stay text although they are numbers, so a word that is no number
// reaches encodeRequest instead of failing in the parser.
struct EncodeArgs {
  std::string date, channel, start, length;
  bool json = false;
  BatchFlags batch;
};

// Runs once the command line is parsed, and its result becomes the exit status. The order of
// checks matters: a batch may come without positionals, so testing for missing arguments first
// would turn it away.
int runEncode(const CLI::App& command, const EncodeArgs& args) {
  // In command-line order, which decides what is reported missing: after a date and a channel
  // alone, it is the start, and the length goes unmentioned.
  const char* names[] = {arg::kDate, arg::kChannel, arg::kStart, arg::kLength};
  // In a batch the first positional is the file of rows, which is why args.date is handed over as
  // the input's name.
  if (batchGiven(command))
    return runBatchFlags(command, Direction::Encode, args.json, args.batch, names, args.date);
  if (const std::string flag = batchOnlyFlag(args.batch); !flag.empty())
    return usageError("encode", flag + " goes with --batch");
  for (const char* name : names)
    if (command.count(name) == 0) return usageError("encode", std::string("missing ") + name);

  // Starts at 0 because the line below is formatted even when the request is rejected, and must
  // not read an unset value.
  int32_t code = 0;
  std::string message;
  // The four values are matched by position and all are strings, so swapping two would still
  // compile.
  const Status status = encodeRequest({args.date, args.channel, args.start, args.length}, code, message);
  std::string line;
  if (args.json) {
    appendJsonCode(line, code);
  } else {
    appendNumber(line, code);
  }
  line += '\n';
  return reportSingle("encode", status, line, message, args.json);
}

}  // namespace

void addEncodeCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "encode", "Turn a recording (date, channel, start time, length) into its code");
  // Shared, because the options hold references into the struct after this function has returned;
  // the copy in the callback keeps it alive as long as the command.
  auto args = std::make_shared<EncodeArgs>();
  // The order of these four add_option calls is the order of the arguments on the command line.
  // None is marked required, as --batch does without them; runEncode checks for them.
  command->add_option(arg::kDate, args->date,
                      "Day of the recording: YYYY-MM-DD, or today, yesterday, tomorrow "
                      "(with --batch: the FILE of rows, - for stdin)")->type_name("");
  command->add_option(arg::kChannel, args->channel, "Channel number: 1 to 48")->type_name("");
  command->add_option(arg::kStart, args->start,
                      "Start time: a clock value (1930, 930, 0) or HH:MM (19:30); "
                      "on the hour or the half hour, 0 to 2330")
      ->type_name("");
  command->add_option(arg::kLength, args->length, "Length in minutes: 30 to 300, in steps of 30")
      ->type_name("");
  command->add_flag("--json", args->json, "Print each result as a JSON object");
  addBatchFlags(*command, args->batch, "write each row back with a code and an error column", "DATE,CHANNEL,START,LENGTH");
  command->footer(kExamples);
  // Captures args by value to share ownership, but status by reference, so that the caller sees
  // the result after the parse.
  command->callback([command, args, &status] { status = runEncode(*command, *args); });
}
