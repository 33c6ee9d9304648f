// zelto-cli decode: a code, with the month it applies to, to its recording.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/report.h"

namespace {

constexpr const char* kExamples = R"(Examples:
  $ zelto-cli decode 134 1995-06
  4 1930 30
  $ zelto-cli decode 134 1995-06 --json
  {"channel":4,"start":"19:30","length":30}
  $ zelto-cli decode 1000000 1995-06
  zelto-cli: Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.
  $ printf 'code,date\n134,1995-06\n7047,1995-06-15\n' | zelto-cli decode --batch
  code,date,channel,start,length,error
  134,1995-06,4,1930,30,
  7047,1995-06-15,4,1900,30,

The start is shown as the dialog shows it: 1930, 930, midnight as 0.
Exit status: 0 done, 1 rejected (or a batch row failed), 2 usage error.)";

struct DecodeArgs {
  std::string code, date;
  bool json = false;
  bool batch = false;
};

int runDecode(const CLI::App& command, const DecodeArgs& args) {
  const char* names[] = {arg::kCode, arg::kDate};
  if (args.batch) {
    for (const char* name : names)
      if (command.count(name) != 0)
        return usageError("decode", "--batch reads its rows from stdin and takes no arguments");
    return runBatchCommand(Direction::Decode, args.json ? Format::Json : Format::Csv);
  }
  for (const char* name : names)
    if (command.count(name) == 0) return usageError("decode", std::string("missing ") + name);

  Decoded result;
  std::string message;
  const Status status = decodeRequest({args.code, args.date}, result, message);
  std::string line;
  if (args.json) {
    appendJsonDecoded(line, result);
  } else {
    appendNumber(line, result.channel);
    line += ' ';
    appendNumber(line, result.start);
    line += ' ';
    appendNumber(line, result.length);
  }
  line += '\n';
  return reportSingle("decode", status, line, message);
}

}  // namespace

void addDecodeCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "decode", "Turn a code and the month it applies to into channel, start time and length");
  auto args = std::make_shared<DecodeArgs>();
  command->add_option(arg::kCode, args->code, "Recording code: 1 to 999999")->type_name("");
  command->add_option(arg::kDate, args->date,
                      "Month the code applies to: YYYY-MM, or YYYY-MM-DD (the day is "
                      "checked, then takes no part)")
      ->type_name("");
  command->add_flag("--json", args->json,
                    "Print each result as a JSON object, the start as \"HH:MM\"");
  command->add_flag("--batch", args->batch,
                    "Read CSV rows CODE,DATE from stdin; write each row back with "
                    "channel, start, length and error columns");
  command->footer(kExamples);
  command->callback([command, args, &status] { status = runDecode(*command, *args); });
}
