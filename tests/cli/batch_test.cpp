// SPDX-License-Identifier: MIT
// Batches as their users see them, row by row: one file, as its cases share
// the line splitter, the case runner and the pipe partner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_cli.h"

namespace {

using namespace std::string_literals;

using Args = std::vector<std::string>;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CliBatch, MixedRowsComeBackOneForOneInOrder) {
  const std::string input =
      "date,channel,start,length\n"
      "1995-06-15,4,1930,30\n"
      "\n"
      "1995-13-01,4,1930,30\n"
      " 1995-06-15 , \"5\" ,19:30, 30\r\n"
      "1995-06-15,four,1930,30\n"
      "1995-06-15,4,1930\n"
      "1995-06-15,\"4,5\",1930,30\n"
      "1995-06-15,\"4,1930,30\n"
      "1995-06-15,4,19:45,30\n"
      "1995-06-15,4294967300,1930,30\n"
      "1999-12-31,48,23:30,300";  // the last row has no line break
  const std::string expected =
      "date,channel,start,length,code,error\n"
      "1995-06-15,4,1930,30,134,\n"
      ",,,,,\n"
      "1995-13-01,4,1930,30,,Invalid date\n"
      " 1995-06-15 , \"5\" ,19:30, 30,2486,\n"
      "1995-06-15,four,1930,30,,CHANNEL: 'four' is not a number\n"
      "1995-06-15,4,1930,,,\"expected 4 fields as in the header, found 3\"\n"
      "1995-06-15,\"4,5\",1930,30,,\"CHANNEL: '4,5' is not a number\"\n"
      "1995-06-15,,,,,a quoted field is not closed\n"
      "1995-06-15,4,19:45,30,,Invalid start time\n"
      "1995-06-15,4294967300,1930,30,,CHANNEL: '4294967300' does not fit in 32 bits\n"
      "1999-12-31,48,23:30,300,471764,\n";
  const CliRun run = runCli({"encode", "--batch"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

// JSON Lines: every line one object, with the line number to join it back by.
TEST(CliBatch, DecodeAsJsonLines) {
  const std::string input =
      "code,date\n"
      "134,1995-06\n"
      "629909,1997-03\n"
      "\n"
      "0,1995-06-15\n"
      "134,1995-6-32\n"
      "517675,1993-03\n"
      "134,June\n";
  const std::string expected =
      "{\"line\":1,\"header\":true}\n"
      "{\"line\":2,\"channel\":4,\"start\":\"19:30\",\"length\":30}\n"
      "{\"line\":3,\"error\":\"PANIC, Illegal table index\"}\n"
      "{\"line\":4,\"blank\":true}\n"
      "{\"line\":5,\"error\":\"Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.\"}\n"
      "{\"line\":6,\"error\":\"Invalid date!\"}\n"
      "{\"line\":7,\"channel\":62,\"start\":\"00:00\",\"length\":90}\n"
      "{\"line\":8,\"error\":\"DATE: 'June' is not a date of the form YYYY-MM or YYYY-MM-DD\"}\n";
  const CliRun run = runCli({"decode", "--batch", "--json"}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, expected);
}

// Input that a careless reader would drop, merge or choke on still gives one
// line per line: a spreadsheet's byte-order mark, a huge row, control bytes.
TEST(CliBatch, HostileInputKeepsRowsAligned) {
  const std::string huge(200000, '7');
  const std::string input = "\xEF\xBB\xBF" "code,date\n" "134,1995-06\n" + huge + ",1995-06\n" +
                            "1\0" "34,1995-06\n"s + "134,\"1995-06\"\n" + "   \n";
  const CliRun run = runCli({"decode", "--batch"}, input);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 6u) << run.out.substr(0, 500);
  EXPECT_EQ(out[0], "code,date,channel,start,length,error");
  EXPECT_EQ(out[1], "134,1995-06,4,1930,30,");
  EXPECT_EQ(out[2], ",,,,,row longer than 65536 bytes");
  EXPECT_EQ(out[3], "1\0" "34,1995-06,,,,CODE: '1\\x0034' is not a number"s);
  EXPECT_EQ(out[4], "134,\"1995-06\",4,1930,30,");
  EXPECT_EQ(out[5], ",,,,,");
}

// A script may keep one batch running and feed it a row at a time. Unless each
// answer comes out before the next row goes in, both sides wait forever.
// Rows fed one at a time, after `bulk` rows sent at once; with a bulk of more
// than a chunk the batch answers on its threads by then.
void answersEachRowBeforeTheNextArrives(int bulk) {
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    execl(ZELTO_CLI_PATH, ZELTO_CLI_PATH, "decode", "--batch", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  fcntl(toChild[1], F_SETFL, O_NONBLOCK);  // a write waits only in poll, and only so long

  const auto answer = [&]() {
    std::string line;
    char c = 0;
    pollfd ready{fromChild[0], POLLIN, 0};
    while (c != '\n' && poll(&ready, 1, 10000) == 1 && read(fromChild[0], &c, 1) == 1) line += c;
    return line;
  };
  if (bulk > 0) {
    // Answers are read as they come, so that neither side waits on a full pipe.
    std::string answers;
    std::thread reader([&] {
      const std::size_t size = bulk * std::string("134,1995-06,4,1930,30,\n").size();
      char block[1 << 16];
      pollfd ready{fromChild[0], POLLIN, 0};
      while (answers.size() < size && poll(&ready, 1, 10000) == 1) {
        const ssize_t n = read(fromChild[0], block, std::min(sizeof block, size - answers.size()));
        if (n <= 0) break;
        answers.append(block, static_cast<std::size_t>(n));
      }
    });
    std::string rows;
    for (int i = 0; i < bulk; ++i) rows += "134,1995-06\n";
    for (std::size_t at = 0; at < rows.size();) {
      pollfd room{toChild[1], POLLOUT, 0};
      ASSERT_EQ(poll(&room, 1, 10000), 1) << "the batch stopped reading";
      const ssize_t n = write(toChild[1], rows.data() + at, rows.size() - at);
      ASSERT_GT(n, 0);
      at += static_cast<std::size_t>(n);
    }
    reader.join();
    std::string expected;
    for (int i = 0; i < bulk; ++i) expected += "134,1995-06,4,1930,30,\n";
    ASSERT_EQ(answers, expected);
  }
  const std::pair<std::string, std::string> exchanges[] = {
      {"134,1995-06\n", "134,1995-06,4,1930,30,\n"},
      {"0,1995-06\n", "0,1995-06,,,,\"Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.\"\n"},
      {"7047,1995-06-15\n", "7047,1995-06-15,4,1900,30,\n"},
      // A CR ends the row at once; the LF that comes later is the same line end.
      {"134,1995-06\r", "134,1995-06,4,1930,30,\n"},
      {"\n7047,1995-06\r\n", "7047,1995-06,4,1900,30,\n"},
  };
  for (const auto& [row, expected] : exchanges) {
    ASSERT_EQ(write(toChild[1], row.data(), row.size()), static_cast<ssize_t>(row.size()));
    EXPECT_EQ(answer(), expected);
  }
  close(toChild[1]);
  const int status = waitBounded(pid);
  close(fromChild[0]);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the second row failed
}

TEST(CliBatch, AnswersEachRowBeforeTheNextArrives) {
  answersEachRowBeforeTheNextArrives(0);
  answersEachRowBeforeTheNextArrives(30000);
}

TEST(CliBatch, EmptyInputIsAnEmptySuccess) {
  const CliRun run = runCli({"encode", "--batch"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

// encode's output, piped into decode unchanged, gives back what went in.
TEST(CliBatch, EncodeOutputDecodesThroughAPipe) {
  std::mt19937 random(1995);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  struct Recording { int channel, start, length; };
  std::vector<Recording> recordings;
  std::string input = "Note,Date,Channel,Start,Length\n";
  for (int i = 0; i < 4000; ++i) {
    const int year = i % 50 == 0 ? pick(0, 99999) : pick(1900, 2099);
    const Recording r{pick(1, 48), pick(0, 47) / 2 * 100 + pick(0, 1) * 30, pick(1, 10) * 30};
    recordings.push_back(r);
    char row[80];
    // Half the starts as HH:MM, half as clock values.
    if (i % 2 == 0) {
      std::snprintf(row, sizeof row, "n%d,%04d-%02d-%02d,%d,%02d:%02d,%d\n", i, year, pick(1, 12),
                    pick(1, 31), r.channel, r.start / 100, r.start % 100, r.length);
    } else {
      std::snprintf(row, sizeof row, "n%d,%d-%d-%d,%d,%d,%d\n", i, year, pick(1, 12), pick(1, 31),
                    r.channel, r.start, r.length);
    }
    input += row;
  }
  const std::string path = writeTemp(input);
  const std::string cli = ZELTO_CLI_PATH;
  const ShellRun run = runShell(cli + " encode --batch " + path + " | " + cli + " decode --batch");
  std::remove(path.c_str());
  ASSERT_EQ(run.status, 0) << run.out.substr(0, 1000);
  const std::vector<std::string> results = lines(run.out);
  ASSERT_EQ(results.size(), recordings.size() + 1);
  EXPECT_EQ(results[0], "Note,Date,Channel,Start,Length,code,error");
  for (std::size_t i = 0; i < recordings.size(); ++i) {
    const Recording& r = recordings[i];
    std::istringstream row(results[i + 1]);
    std::vector<std::string> fields;
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 6u) << results[i + 1];  // the error column is empty
    EXPECT_EQ(fields[0], "n" + std::to_string(i));
    EXPECT_EQ(fields[2], std::to_string(r.channel)) << results[i + 1];
    EXPECT_EQ(fields[3], std::to_string(r.start)) << results[i + 1];
    EXPECT_EQ(fields[4], std::to_string(r.length)) << results[i + 1];
  }
}

// A batch run: its arguments and input, and the output and status it must give.
struct BatchCase {
  Args args;
  std::string input, out;
  int status;
};

CliRun expectBatch(const BatchCase& c) {
  const CliRun run = runCli(c.args, c.input);
  EXPECT_EQ(run.out, c.out) << c.input;
  EXPECT_EQ(run.status, c.status) << c.input << run.err;
  return run;
}

// A header picks the columns by name; the rest of the row passes through.
TEST(CliBatch, ColumnsByName) {
  const BatchCase cases[] = {
      {{"encode", "--batch"},
       "Length,title,START,date,Channel\n30,News,1930,1995-06-15,4\n30,\"Film, late\",1930,1995-13-01,4\n",
       "Length,title,START,date,Channel,code,error\n30,News,1930,1995-06-15,4,134,\n"
       "30,\"Film, late\",1930,1995-13-01,4,,Invalid date\n",
       1},
      {{"decode", "--batch"}, "Date,note,CODE\n1995-06,x,134\n1995-06,y\n",
       "Date,note,CODE,channel,start,length,error\n1995-06,x,134,4,1930,30,\n"
       "1995-06,y,,,,,\"expected 3 fields as in the header, found 2\"\n",
       1},
      // Blank lines before the header wait to learn its width.
      {{"decode", "--batch"}, "\n \ncode,date,extra\n134,1995-06,e\n,,\n",
       ",,,,,,\n,,,,,,\ncode,date,extra,channel,start,length,error\n134,1995-06,e,4,1930,30,\n,,,,,,\n", 0},
      // Results the input already has are filled in place, not repeated; a row
      // that failed before keeps its error.
      {{"decode", "--batch"},
       "date,channel,start,length,code,error\n1995-06-15,9,9,9,134,\n1995-13-01,4,1930,30,,Invalid date\n",
       "date,channel,start,length,code,error\n1995-06-15,4,1930,30,134,\n1995-13-01,,,,,Invalid date\n", 1},
      {{"encode", "--batch", "--json"}, "title,date,channel,start,length\nNews,1995-06-15,4,1930,30\n",
       "{\"line\":1,\"header\":true}\n{\"line\":2,\"code\":134}\n", 0},
      // Without a header, or with --no-header, the columns are positional.
      {{"decode", "--batch"}, "134,1995-06\n", "134,1995-06,4,1930,30,\n", 0},
      {{"decode", "--batch", "--no-header"}, "code,date\n134,1995-06\n",
       "code,date,,,,CODE: 'code' is not a number\n134,1995-06,4,1930,30,\n", 1},
      // A header is the row that names every needed column, whatever its other
      // columns are called.
      {{"encode", "--batch"}, "_id,date,channel,start,length\n7,1995-06-15,4,1930,30\n",
       "_id,date,channel,start,length,code,error\n7,1995-06-15,4,1930,30,134,\n", 0},
      {{"decode", "--batch"}, "#,Date,CODE\n1,1995-06,134\n",
       "#,Date,CODE,channel,start,length,error\n1,1995-06,134,4,1930,30,\n", 0},
      {{"decode", "--batch", "--json"}, "\xC3\x9c" "berschrift,code,date\nx,134,1995-06\n",
       "{\"line\":1,\"header\":true}\n{\"line\":2,\"channel\":4,\"start\":\"19:30\",\"length\":30}\n", 0},
      // A row that names only some is data.
      {{"decode", "--batch"}, "code,day\n134,1995-06\n",
       "code,day,,,,CODE: 'code' is not a number\n134,1995-06,4,1930,30,\n", 1},
      // With --header a header without a needed column stops the batch before any row.
      {{"encode", "--batch", "--header"}, "\ndate,channel,start,minutes\n1995-06-15,4,1930,30\n", "", 2},
      {{"decode", "--batch", "--json", "--header"}, "code,day\n134,1995-06\n",
       "{\"error\":\"the header has no column 'date'; decode needs code date\"}\n", 2},
  };
  for (const BatchCase& c : cases) {
    const CliRun run = expectBatch(c);
    if (c.status == 2 && run.out.empty()) {
      EXPECT_NE(run.err.find(c.args[0] == "encode" ? "no column 'length'" : "no column 'date'"),
                std::string::npos)
          << run.err;
    }
  }
}

// Records as RFC 4180 has them: a quoted field may hold line breaks and the
// record comes back whole, quoted again; other delimiters read and write alike.
TEST(CliBatch, RecordsAndDelimiters) {
  const BatchCase cases[] = {
      {{"encode", "--batch"},
       "title,date,channel,start,length\n\"Late\r\nnews, \"\"live\"\"\",1995-06-15,4,1930,30\n"
       "x,1995-06-15,4,19:45,30\n",
       "title,date,channel,start,length,code,error\n\"Late\r\nnews, \"\"live\"\"\",1995-06-15,4,1930,30,134,\n"
       "x,1995-06-15,4,19:45,30,,Invalid start time\n",
       1},
      // Line numbers count the lines inside a record.
      {{"decode", "--batch", "--json"}, "note,code,date\n\"a\n\nb\",134,1995-06\nc,0,1995-06\n",
       "{\"line\":1,\"header\":true}\n{\"line\":2,\"channel\":4,\"start\":\"19:30\",\"length\":30}\n"
       "{\"line\":5,\"error\":\"Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.\"}\n",
       1},
      // A quote never closed fails its own line only.
      {{"decode", "--batch"}, "\"134,1995-06\n134,1995-06\n",
       ",,,,,a quoted field is not closed\n134,1995-06,4,1930,30,\n", 1},
      {{"encode", "--batch", "--delimiter", ";"},
       "date;channel;start;length\n1995-06-15;4;1930;30\n1995-06-15;\"4;5\";1930;30\n1995-06-15,4\n",
       "date;channel;start;length;code;error\n1995-06-15;4;1930;30;134;\n"
       "1995-06-15;\"4;5\";1930;30;;\"CHANNEL: '4;5' is not a number\"\n"
       "1995-06-15,4;;;;;expected 4 fields as in the header, found 1\n",
       1},
      {{"decode", "--batch", "--tsv"}, "code\tdate\tnote\n134\t1995-06\t a b \n\t\t\n",
       "code\tdate\tnote\tchannel\tstart\tlength\terror\n134\t1995-06\t a b \t4\t1930\t30\t\n\t\t\t\t\t\t\n", 0},
      {{"decode", "--batch", "--delimiter=\\t", "--no-header"}, "134\t1995-06\n",
       "134\t1995-06\t4\t1930\t30\t\n", 0},
  };
  for (const BatchCase& c : cases) expectBatch(c);
}

// Whatever a batch writes, Miller reads it as a table: a header and rows of
// the same width, blank and failed rows included.
TEST(CliBatch, MillerReadsEveryOutput) {
  ASSERT_EQ(runShell("command -v mlr").status, 0)
      << "Miller (mlr) is not installed: scripts/deps native installs it";
  struct Case {
    Args args;
    std::string input, miller;
    std::size_t records;
  };
  const Case cases[] = {
      {{"encode", "--batch"},
       "\nnote,date,channel,start,length\n\"a, b\",1995-06-15,4,1930,30\n\n"
       "x,1995-13-01,4,1930,30\ny,1995\n\"z,1995-06-15\n",
       "--icsv", 6},
      {{"decode", "--batch"}, "code,date\n134,1995-06\n\n629909,1997-03\nfoo\n", "--icsv", 4},
      {{"encode", "--batch"}, "\n1995-06-15,4,1930,30\n1995-06-15,4\n", "--icsv --implicit-csv-header", 3},
      {{"decode", "--batch", "--json"}, "code,date\n134,1995-06\n\n\"0\n", "--ijsonl", 4},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args, c.input);
    const std::string path = writeTemp(run.out);
    const ShellRun miller = runShell("mlr " + c.miller + " --ojsonl cat " + path + " 2>&1");
    std::remove(path.c_str());
    EXPECT_EQ(miller.status, 0) << run.out << miller.out;
    EXPECT_EQ(lines(miller.out).size(), c.records) << run.out << miller.out;
  }
}

}  // namespace

namespace {

// Rows of every shape the fast path might take or must leave: a blank after
// each field sends a row down the general path, which reads the values
// without it and gives the row back as it came, so both forms must give the
// same answers, on every kind of output.
TEST(CliBatch, PlainRowsAnswerAsTheGeneralPathDoes) {
  std::mt19937 random(2024);
  const auto pick = [&](std::vector<std::string> choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
  };
  const auto number = [&](int low, int high) {
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<std::vector<std::string>> encodes, decodes;
  for (int i = 0; i < 3000; ++i) {
    const std::string year = pick({number(1984, 1999), "95", "0095", "2095", "12345", "999999999", "9999999999"});
    const std::string month = pick({number(1, 12), "0" + number(1, 9), "0", "13", "123", ""});
    const std::string day = pick({number(1, 31), "0" + number(1, 9), "0", "32", "x"});
    encodes.push_back({year + "-" + month + "-" + day, pick({number(1, 48), "0", "49", "-1", "007", "4294967300"}),
                       pick({number(0, 23) + pick({"00", "30"}), "0930", "19:30", "1945", "2400", "-100", "-30"}),
                       pick({std::to_string(30 * (1 + i % 10)), "0", "15", "330", "0030"})});
    decodes.push_back({pick({number(1, 999999), "0", "1000000", "00134", "-5", "9999999999"}),
                       pick({year + "-" + month, year + "-" + month + "-" + day, "today", "1995-06"})});
  }
  const auto join = [](const std::vector<std::vector<std::string>>& rows, const char* after) {
    std::string text;
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) text += (i > 0 ? "," : "") + row[i] + after;
      text += '\n';
    }
    return text;
  };
  for (const char* format : {"", "--json"}) {
    for (const auto& [command, rows] : {std::pair{"encode", &encodes}, std::pair{"decode", &decodes}}) {
      Args args{command, "--batch", "--no-header"};
      if (*format != '\0') args.push_back(format);
      const std::string plainRows = join(*rows, ""), generalRows = join(*rows, " ");
      const CliRun plain = runCli(args, plainRows);
      const CliRun general = runCli(args, generalRows);
      EXPECT_EQ(plain.status, general.status) << command << format;
      ASSERT_EQ(lines(plain.out).size(), rows->size()) << command << format;
      if (*format != '\0') {
        EXPECT_EQ(plain.out, general.out) << command << format;
        continue;
      }
      // Each row as it came, its answers after it.
      const std::vector<std::string> plainIn = lines(plainRows), generalIn = lines(generalRows);
      const std::vector<std::string> plainOut = lines(plain.out), generalOut = lines(general.out);
      ASSERT_EQ(generalOut.size(), plainOut.size());
      for (std::size_t i = 0; i < plainOut.size(); ++i) {
        ASSERT_EQ(plainOut[i].rfind(plainIn[i] + ",", 0), 0u) << plainOut[i];
        ASSERT_EQ(generalOut[i].rfind(generalIn[i] + ",", 0), 0u) << generalOut[i];
        EXPECT_EQ(plainOut[i].substr(plainIn[i].size()), generalOut[i].substr(generalIn[i].size()))
            << plainIn[i];
      }
    }
  }
}

}  // namespace

namespace {

// An input of many chunks, with quoted records (one holding a line break),
// blank lines and failures among plain rows: on threads, every answer comes
// back as on one, in order, with its line number.
TEST(CliBatch, ThreadsAnswerAsOneThreadDoes) {
  std::string input = "date,channel,start,length\n";
  for (int i = 0; i < 40000; ++i) {
    const std::string date = "19" + std::to_string(84 + i % 16) + "-" + std::to_string(1 + i % 12) + "-" +
                             std::to_string(1 + i % 31);
    switch (i % 997) {
      case 5: input += "\"" + date + "\",4,1930,30\n"; break;
      case 6: input += date + ",\"4\n\",1930,30\n"; break;
      case 7: input += "\n"; break;
      case 8: input += date + ",4,19:45,30\r\n"; break;
      default:
        input += date + "," + std::to_string(1 + i % 50) + "," + std::to_string(i % 24 * 100) + "," +
                 std::to_string(30 * (1 + i % 11)) + "\n";
    }
  }
  for (const char* format : {"--no-header", "--json"}) {
    const CliRun one = runCli({"encode", "--batch", format, "--jobs", "1"}, input);
    const CliRun many = runCli({"encode", "--batch", format, "--jobs", "4"}, input);
    EXPECT_EQ(many.status, one.status) << format;
    EXPECT_GT(lines(one.out).size(), 40000u) << format;
    EXPECT_EQ(many.out, one.out) << format;
  }
}

}  // namespace
