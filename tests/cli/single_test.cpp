// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"

namespace {

using Args = std::vector<std::string>;

// Labels a failed check with the command line that caused it, since the checks run in loops over
// case tables. Each argument is followed by a blank, so no arguments give an empty label.
std::string joined(const Args& args) {
  std::string text;
  for (const std::string& a : args) text += a + ' ';
  return text;
}

TEST(CliConvert, PrintsTheResultOnStdout) {
  struct Case { Args args; std::string out; };
  // START is accepted as 1930 or 19:30 and both give 134. Plain decode output prints the start as
  // a bare number, so midnight is 0, while --json prints it as 00:00. The years 12345 and 45 share
  // the code 76642 because only the year mod 100 counts.
  const Case cases[] = {
      {{"encode", "1995-06-15", "4", "1930", "30"}, "134\n"},
      {{"encode", "1995-06-15", "4", "19:30", "30"}, "134\n"},
      {{"encode", "1995-06-15", "5", "1930", "30"}, "2486\n"},
      {{"encode", "1995-06-15", "4", "1900", "30"}, "7047\n"},
      {{"encode", "1993-01-01", "1", "1830", "30"}, "71\n"},
      {{"encode", "1996-07-04", "2", "20:00", "120"}, "5549\n"},
      {{"encode", "1993-05-17", "4", "1930", "60"}, "325524\n"},
      {{"encode", "1999-12-31", "48", "23:30", "300"}, "471764\n"},
      {{"encode", "1995-01-01", "1", "00:00", "30"}, "40807\n"},
      {{"encode", "1995-06-15", "33", "0330", "300"}, "595047\n"},  // leading zero
      {{"encode", "1997-02-31", "12", "2330", "300"}, "684035\n"},  // no calendar check
      {{"encode", "12345-01-01", "1", "100", "60"}, "76642\n"},     // any year
      {{"encode", "45-1-1", "1", "1:00", "60"}, "76642\n"},         // short forms
      {{"decode", "134", "1995-06"}, "4 1930 30\n"},
      {{"decode", "134", "1995-06-31"}, "4 1930 30\n"},  // the day takes no part
      {{"decode", "134", "1995-07"}, "3 1430 30\n"},
      {{"decode", "471764", "1993-12"}, "54 800 270\n"},
      {{"decode", "123456", "2096-02"}, "63 830 60\n"},  // channel above 48, as shown
      {{"decode", "517675", "1993-03"}, "62 0 90\n"},    // midnight
      {{"decode", "5000", "1995-08"}, "3 1600 120\n"},
      {{"encode", "1995-06-15", "4", "1930", "30", "--json"}, "{\"code\":134}\n"},
      {{"decode", "134", "1995-06", "--json"}, "{\"channel\":4,\"start\":\"19:30\",\"length\":30}\n"},
      {{"decode", "517675", "1993-03", "--json"}, "{\"channel\":62,\"start\":\"00:00\",\"length\":90}\n"},
      {{"decode", "--json", "471764", "1993-12"}, "{\"channel\":54,\"start\":\"08:00\",\"length\":270}\n"},
  };
  // A fresh process runs for each case, so no state carries over from one conversion to the next.
  // Stdout is compared whole, newline included, and stderr must stay empty, so an added notice on
  // either stream fails the test.
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 0) << joined(c.args);
    EXPECT_EQ(run.out, c.out) << joined(c.args);
    EXPECT_EQ(run.err, "") << joined(c.args);
  }
}

// Every text the engine can reject with, exactly as the dialog shows it.
TEST(CliConvert, RejectionIsTheEngineMessageOnStderr) {
  struct Case { Args args; std::string message; };
  // These arguments are all well formed, so they get past argument reading and are refused by the
  // engine. That includes -1, -30, -100 and -5, which must be read as numbers and not as unknown
  // options. The row with day 32, channel 49, start 1945 and length 15 breaks four checks, yet
  // only the date message may appear.
  const Case cases[] = {
      {{"encode", "1995-13-01", "4", "1930", "30"}, "Invalid date"},
      {{"encode", "1995-06-32", "49", "1945", "15"}, "Invalid date"},  // first check wins
      {{"encode", "1995-06-15", "49", "1930", "30"}, "Invalid channel number"},
      {{"encode", "1995-06-15", "-1", "1930", "30"}, "Invalid channel number"},
      {{"encode", "1995-06-15", "4", "19:45", "30"}, "Invalid start time"},
      {{"encode", "1995-06-15", "4", "-30", "30"}, "Invalid start time"},
      {{"encode", "1995-06-15", "4", "24:00", "30"}, "Sorry, I can't process that starting time"},
      {{"encode", "1995-06-15", "4", "-100", "30"}, "Sorry, I can't process that starting time"},
      {{"encode", "1995-06-15", "4", "1930", "45"}, "Sorry, I can't process that program length"},
      {{"encode", "1995-06-15", "4", "1930", "330"}, "Sorry, I can't process that program length"},
      {{"decode", "134", "1995-13"}, "Invalid date!"},
      {{"decode", "134", "1995-06-00"}, "Invalid date!"},
      {{"decode", "0", "1995-06"},
       "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer."},
      {{"decode", "-5", "1995-06"},
       "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer."},
      {{"decode", "1000000", "1995-06"},
       "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer."},
      {{"decode", "629909", "1997-03"}, "PANIC, Illegal table index"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    // Status 1 means the engine refused the values. Malformed arguments give 2 and failed input or
    // output gives 3, so scripts can tell them apart.
    EXPECT_EQ(run.status, 1) << joined(c.args);
    EXPECT_EQ(run.out, "") << joined(c.args);
    // The whole of stderr is compared, so a rejection carries no pointer to --help, unlike the
    // usage errors below.
    EXPECT_EQ(run.err, "zelto-cli: " + c.message + "\n") << joined(c.args);
  }
}

// The error of a one-line JSON object, as a JSON reader sees it; "" when the
// text is not one such line.
std::string jsonError(const std::string& text) {
  if (text.empty() || text.find('\n') != text.size() - 1) return {};
  const std::string path = writeTemp(text);
  const ShellRun mlr = runShell("mlr --ijsonl --onidx cut -f error " + path + " 2>/dev/null");
  std::remove(path.c_str());
  if (mlr.status != 0 || mlr.out.empty()) return {};
  return mlr.out.substr(0, mlr.out.size() - 1);
}

TEST(CliUsage, MalformedArgumentsAreNamed) {
  struct Case { Args args; std::string named; };
  const Case cases[] = {
      {{"encode", "1995/06/15", "4", "1930", "30"}, "DATE"},
      {{"encode", "1995-06", "4", "1930", "30"}, "DATE"},
      {{"encode", "1995-006-15", "4", "1930", "30"}, "DATE"},
      {{"encode", "99999999999-06-15", "4", "1930", "30"}, "DATE"},
      {{"encode", "1995-06-15", "four", "1930", "30"}, "CHANNEL"},
      {{"encode", "1995-06-15", "+4", "1930", "30"}, "CHANNEL"},
      {{"encode", "1995-06-15", " 4", "1930", "30"}, "CHANNEL"},
      {{"encode", "1995-06-15", "-", "1930", "30"}, "CHANNEL"},
      // 2^32 + 4 would wrap to a valid channel
      {{"encode", "1995-06-15", "4294967300", "1930", "30"}, "CHANNEL: '4294967300' does not fit in 32 bits"},
      {{"encode", "1995-06-15", "4", "7pm", "30"}, "START"},
      {{"encode", "1995-06-15", "4", "19:3", "30"}, "START"},
      {{"encode", "1995-06-15", "4", "19.30", "30"}, "START"},
      {{"encode", "1995-06-15", "4", "1930", "30m"}, "LENGTH"},
      {{"encode", "1995-06-15", "4", "1930"}, "missing LENGTH"},
      {{"encode"}, "missing DATE"},
      {{"decode", "134"}, "missing DATE"},
      {{"decode", "4294967430", "1995-06"}, "CODE"},  // 2^32 + 134
      {{"decode", "0x86", "1995-06"}, "CODE"},
      {{"decode", "134", "1995"}, "DATE"},
      {{"decode", "134", "1995-06-15-01"}, "DATE"},
      {{"decode", "134", "1995-06", "extra"}, "extra"},
      {{"decode", "134", "1995-06", "--jsn"}, "--jsn"},
      {{"decode", "--batch", "134", "1995-06"}, "--batch"},
      {{"encode", "--no-header", "1995-06-15", "4", "1930", "30"}, "--no-header"},
      {{"decode", "--tsv", "134", "1995-06"}, "--tsv goes with --batch"},
      {{"decode", "--batch", "--delimiter", ";;"}, "--delimiter takes one character"},
      {{"decode", "--batch", "--delimiter", "\""}, "--delimiter cannot be"},
      {{"decode", "--batch", "--tsv", "--delimiter", ";"}, "exclude each other"},
      {{"encode", "--batch", "--header", "--no-header"}, "exclude each other"},
      {{"convert", "134"}, "convert"},
      {{}, "a command is needed"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"encode", "--bogus", "1995-06-15"}, "unknown option --bogus"},
      {{"decode", "134", "1995-06", "extra"}, "unexpected argument 'extra'"},
      {{"help", "convert"}, "'convert' is not a command"},
      // In its own words, never the parser library's.
      {{"verify", "--month", "13"}, "--month: '13' is not a month from 1 to 12"},
      {{"verify", "--jobs", "abc"}, "--jobs: 'abc' is not a number of workers from 1 to 1024"},
      {{"verify", "--day"}, "--day needs a value (D)"},
      {{"verify", "extra"}, "unexpected argument 'extra'"},
      {{"decode", "--delimiter"}, "--delimiter needs a value (CHAR)"},
      {{"encode", "--batch=a.csv", "--batch=b.csv"}, "--batch is given more than once"},
      {{"decode", "--batch=a.csv", "b.csv"}, "--batch takes at most one FILE"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2) << joined(c.args);
    EXPECT_EQ(run.out, "") << joined(c.args);
    EXPECT_EQ(run.err.rfind("zelto-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << joined(c.args) << "\n" << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    for (const char* words : {"Value ", "not expected", "required", "Could not convert", "INT", "[1 - "})
      EXPECT_EQ(run.err.find(words), std::string::npos) << run.err;

    // With --json the same error is one JSON object on stdout, read here by
    // Miller's JSON reader; encode and decode say it in the same words.
    Args json = c.args;
    const bool converts = !json.empty() && (json[0] == "encode" || json[0] == "decode");
    json.insert(converts ? json.begin() + 1 : json.end(), "--json");
    const CliRun asJson = runCli(json);
    EXPECT_EQ(asJson.status, 2) << joined(json);
    EXPECT_EQ(asJson.err, "") << joined(json);
    const std::string error = jsonError(asJson.out);
    EXPECT_NE(error, "") << joined(json) << "\n" << asJson.out;
    if (converts) {
      EXPECT_EQ(error, run.err.substr(11, run.err.find('\n') - 11)) << joined(json);
    }
  }
  const CliRun flagValue = runCli({"decode", "--json=maybe", "134", "1995-06"});
  EXPECT_EQ(flagValue.status, 2);
  EXPECT_EQ(jsonError(flagValue.out), "--json takes no value");
}

// With --json a failed conversion is a JSON object too, on stdout where the
// result would be; the exit status still tells a rejection from a usage error.
TEST(CliConvert, JsonErrorsAreJson) {
  struct Case { Args args; std::string out; int status; };
  // The first two rows are engine rejections and the last is a usage error, so each row carries
  // its own status. The object is compared whole: even the usage error has no --help hint inside
  // it.
  const Case cases[] = {
      {{"encode", "1995-06-15", "4", "19:45", "30", "--json"}, "{\"error\":\"Invalid start time\"}\n", 1},
      {{"decode", "--json", "629909", "1997-03"}, "{\"error\":\"PANIC, Illegal table index\"}\n", 1},
      {{"encode", "1995-06-15", "four", "1930", "30", "--json"},
       "{\"error\":\"CHANNEL: 'four' is not a number\"}\n", 2},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.out, c.out) << joined(c.args);
    EXPECT_EQ(run.status, c.status) << joined(c.args);
    // The error moves to stdout and is not repeated here, so a caller that reads JSON needs to
    // watch one stream only.
    EXPECT_EQ(run.err, "") << joined(c.args);
  }
}

TEST(CliUsage, HelpAndVersion) {
  // Help is reachable as an option, in long or short form, and as a command that takes a command
  // name. Asking for help is a success: status 0 and the text on stdout.
  const Args pages[] = {{"--help"}, {"help"},           {"encode", "--help"}, {"help", "encode"},
                        {"decode", "-h"}, {"help", "decode"}, {"verify", "--help"}, {"help", "help"}};
  for (const Args& args : pages) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << joined(args);
    EXPECT_NE(run.out.find("Usage: zelto-cli"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    std::istringstream text(run.out);
    // getline drops the newline, so a line of exactly 80 bytes still passes. The width is counted
    // in bytes, so a character outside ASCII counts more than once.
    for (std::string line; std::getline(text, line);)
      EXPECT_LE(line.size(), 80u) << joined(args) << ": " << line;
  }
  // Both routes must print the same page, byte for byte.
  EXPECT_EQ(runCli({"help", "encode"}).out, runCli({"encode", "--help"}).out);
  const CliRun version = runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the program name is pinned, so a new version number needs no change here.
  EXPECT_EQ(version.out.rfind("zelto-cli ", 0), 0u) << version.out;
  EXPECT_EQ(runCli({"-V"}).out, version.out);
}

// A result that cannot be written must not end in success, and says why.
TEST(CliConvert, LostOutputFails) {
  const Args cases[] = {{"encode", "1995-06-15", "4", "1930", "30"}, {"decode", "--batch"},
                        {"--help"}, {"help", "decode"}, {"--version"},
                        {"verify", "--month", "2", "--day", "31", "--jobs", "2"}};
  for (const Args& args : cases) {
    const CliRun run = runCli(args, "134,1995-06\n", "/dev/full");
    EXPECT_EQ(run.status, 3) << joined(args);
    EXPECT_EQ(run.err, "zelto-cli: cannot write the output: No space left on device" +
                           std::string(args.size() > 1 && args[1] == "--batch" ? "; 0 records went out whole before" : "") + "\n")
        << joined(args);
  }
  const CliRun missing = runCli({"encode", "--batch", "/nonexistent/rows.csv"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "zelto-cli: cannot read /nonexistent/rows.csv: No such file or directory\n");
}

// A batch reads a FILE argument, or stdin as -, the same as piped rows.
TEST(CliBatch, ReadsAFileOrStdin) {
  const std::string rows = "code,date\n134,1995-06\n";
  const std::string path = writeTemp(rows);
  // The input columns are kept and the results are appended to them, the header included. The
  // comma at the end of the row is the empty error column of a successful conversion.
  const std::string expected = "code,date,channel,start,length,error\n134,1995-06,4,1930,30,\n";
  // The text on stdin would give a different result if it were read, so a match proves that the
  // rows came from the file.
  EXPECT_EQ(runCli({"decode", "--batch", path}, "ignored\n").out, expected);
  EXPECT_EQ(runCli({"decode", "--batch", "-"}, rows).out, expected);
  EXPECT_EQ(runCli({"decode", "--batch=" + path}).out, expected);
  std::remove(path.c_str());
}

// today, yesterday and tomorrow are the local clock's dates, wherever a date goes.
TEST(CliConvert, DatesRelativeToToday) {
  // The text takes 10 characters for a four-digit year plus the terminator, so 16 bytes are
  // enough. strftime returns 0 when the buffer is too small and its contents are then unspecified.
  const auto localDate = [](int days) {
    const std::time_t at = std::time(nullptr) + days * 86400;
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&at));
    return std::string(text);
  };
  const std::pair<const char*, int> words[] = {{"today", 0}, {"yesterday", -1}, {"tomorrow", 1}};
  for (const auto& [word, days] : words) {
    // The date is taken before and after the runs, because the program reads the clock itself, at
    // some moment between the two.
    const std::string before = localDate(days);
    const CliRun single = runCli({"encode", word, "4", "1930", "30"});
    // The code is cut off at its newline and paired with the word itself, giving a row like
    // "134,today". This checks that batch rows understand the words as well as the command line
    // does.
    const std::string row = single.out.substr(0, single.out.find('\n')) + "," + word + "\n";
    // The only row is data, so --no-header keeps it from being taken for column names.
    const CliRun batch = runCli({"decode", "--batch", "--no-header"}, row);
    const std::string after = localDate(days);  // the clock may pass midnight meanwhile
    EXPECT_EQ(single.status, 0) << word << single.err;
    const std::string code = single.out;
    // The expected codes come from the program too, given written-out dates, so this checks the
    // meaning of the word and not the code itself. Matching either date is enough.
    EXPECT_TRUE(code == runCli({"encode", before, "4", "1930", "30"}).out ||
                code == runCli({"encode", after, "4", "1930", "30"}).out)
        << word << " " << before << ": " << code;
    // The start of the row repeats the code and the word, so only the appended part is compared:
    // channel 4, 19:30, 30 minutes and no error.
    EXPECT_TRUE(batch.out.ends_with(",4,1930,30,\n"))
        << word << ": status " << batch.status << ", out: " << batch.out << ", err: " << batch.err;
  }
}

}  // namespace
