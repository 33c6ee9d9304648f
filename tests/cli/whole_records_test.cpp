// SPDX-License-Identifier: MIT
// Whatever stops a batch, what it wrote is whole records, a prefix of the
// answer it would have given, and it says how many.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_cli.h"

namespace {

using Args = std::vector<std::string>;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows enough to keep a batch busy for a while, some quoted across lines.
const std::string& rows() {
  static const std::string text = [] {
    std::string t = "note,date,channel,start,length\n";
    for (int i = 0; i < 400000; ++i) {
      t += i % 1000 == 7 ? "\"a\nb\"," : "n,";
      t += "19" + std::to_string(84 + i % 16) + "-0" + std::to_string(1 + i % 9) + "-1" +
           std::to_string(i % 10) + "," + std::to_string(1 + i % 48) + ",1930,30\n";
    }
    return t;
  }();
  return text;
}

std::string grouped(std::size_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The records of a whole answer: the offset just past each.
std::vector<std::size_t> recordEnds(const std::string& answer, bool json) {
  std::vector<std::size_t> ends;
  bool quoted = false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (!json && answer[i] == '"') quoted = !quoted;
    if (answer[i] == '\n' && !quoted) ends.push_back(i + 1);
  }
  return ends;
}

// out is the first `count` records of full, and ends where one ends.
void expectWholeRecords(const std::string& out, const std::string& full, std::size_t count, bool json) {
  const std::vector<std::size_t> ends = recordEnds(full, json);
  ASSERT_LE(count, ends.size());
  EXPECT_EQ(out.size(), count == 0 ? 0 : ends[count - 1]);
  EXPECT_EQ(out, full.substr(0, out.size())) << "not a prefix of the whole answer";
}

// "… after 1,234 records" or "… the first 1,234 records …": the count.
std::size_t countIn(const std::string& message) {
  const std::size_t end = message.find(" record");
  std::size_t begin = message.rfind(' ', end - 1) + 1;
  std::string digits;
  for (std::size_t i = begin; i < end; ++i)
    if (message[i] != ',') digits += message[i];
  return digits.empty() ? SIZE_MAX : std::stoul(digits);
}

// Each signal, at a random moment, again and again: the batch ends at once
// with 128 + the signal (or had not yet begun, or had ended), its output whole.
TEST(CliWholeRecords, SignalsStopBetweenRecords) {
  const std::string in = writeTemp(rows());
  std::mt19937 random(std::random_device{}());
  for (const bool json : {false, true}) {
    Args args{"encode", "--batch", in};
    if (json) args.push_back("--json");
    const std::string full = runCli(args).out;
    ASSERT_GT(full.size(), 1000000u);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
      for (int round = 0; round < 4; ++round) {
        const std::string outPath = writeTemp(""), errPath = writeTemp("");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
          const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
          dup2(out, 1);
          dup2(err, 2);
          std::vector<char*> argv{const_cast<char*>(ZELTO_CLI_PATH)};
          for (std::string& a : args) argv.push_back(a.data());
          argv.push_back(nullptr);
          execv(argv[0], argv.data());
          _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(pid, signal);
        const int wstatus = waitBounded(pid);
        ASSERT_NE(wstatus, -1) << "the batch did not stop";
        const std::string out = slurp(outPath), err = slurp(errPath);
        std::remove(outPath.c_str());
        std::remove(errPath.c_str());
        if (WIFSIGNALED(wstatus)) {  // before it caught anything: nothing written
          EXPECT_EQ(out, "");
          continue;
        }
        ASSERT_TRUE(WIFEXITED(wstatus));
        if (WEXITSTATUS(wstatus) == 0) {  // it was done
          EXPECT_EQ(out, full);
          continue;
        }
        EXPECT_EQ(WEXITSTATUS(wstatus), 128 + signal) << err;
        // The message: on stderr, or with --json as the last line of stdout
        // (stderr where a broken pipe would have lost it).
        std::string message = err, records = out;
        if (json && signal != SIGPIPE) {
          EXPECT_EQ(err, "");
          const std::size_t last = out.rfind('\n', out.size() - 2) + 1;
          message = out.substr(last);
          records = out.substr(0, last);
          EXPECT_EQ(message.rfind("{\"error\":\"interrupted after ", 0), 0u) << message;
        } else {
          EXPECT_EQ(message.rfind("zelto-cli: interrupted after ", 0), 0u) << message;
        }
        const std::size_t count = countIn(message);
        EXPECT_NE(message.find(grouped(count) + (count == 1 ? " record" : " records")), std::string::npos);
        expectWholeRecords(records, full, count, json);
      }
    }
  }
  std::remove(in.c_str());
}

// A file system that fills up: the file is cut back to its last whole
// record, which the message counts. A tmpfs of 1 MiB in a mount namespace
// of the test's own, where the system lets it make one.
TEST(CliWholeRecords, AFullDiskKeepsWholeRecords) {
  const std::string in = writeTemp(rows());
  char dir[] = "/tmp/zelto-full-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  const std::string mount = "mount -t tmpfs -o size=1m zelto-full " + folder;
  std::string unshare;
  for (const char* tried : {"unshare -m", "unshare -rm"}) {
    if (runShell(std::string(tried) + " sh -c '" + mount + "' 2>/dev/null").status == 0) {
      unshare = tried;
      break;
    }
  }
  if (unshare.empty()) {
    rmdir(dir);
    std::remove(in.c_str());
    GTEST_SKIP() << "no mount namespace to be had here (unshare -m)";
  }
  for (const bool json : {false, true}) {
    const std::string flags = json ? " --json" : "";
    Args args{"encode", "--batch", in};
    if (json) args.push_back("--json");
    const std::string full = runCli(args).out;
    // Inside the namespace: the batch into the small tmpfs, then its status,
    // its stderr, and what the file holds, copied out before the mount goes.
    // stderr goes outside, where there is room for the message.
    const std::string kept = in + ".kept";
    const ShellRun run = runShell(unshare + " sh -c '" + mount + " && { " ZELTO_CLI_PATH " encode --batch " + in +
                                  flags + " > " + folder + "/out 2> " + kept + ".err; echo $?; cat " + kept +
                                  ".err; cat " + folder + "/out > " + kept + "; }'");
    std::remove((kept + ".err").c_str());
    ASSERT_EQ(run.status, 0);
    const std::string status = run.out.substr(0, run.out.find('\n'));
    const std::string err = run.out.substr(run.out.find('\n') + 1);
    const std::string out = slurp(kept);
    std::remove(kept.c_str());
    EXPECT_EQ(status, "3") << err;
    EXPECT_EQ(err.rfind("zelto-cli: cannot write the output: No space left on device; it holds the first ", 0), 0u)
        << err;
    EXPECT_GT(out.size(), 500000u);
    EXPECT_LT(out.size(), full.size());
    expectWholeRecords(out, full, countIn(err), json);
  }
  rmdir(dir);
  std::remove(in.c_str());
}

// With PIPE ignored a closed pipe is a failed write: the batch says how many
// whole records went out before it, and fails with 3.
TEST(CliWholeRecords, AClosedPipeWithPipeIgnored) {
  const std::string in = writeTemp(rows());
  const std::string errPath = writeTemp("");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_IGN);  // kept across exec
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    dup2(pipeEnds[1], 1);
    dup2(err, 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(ZELTO_CLI_PATH, ZELTO_CLI_PATH, "encode", "--batch", in.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  char some[1000];
  pollfd ready{pipeEnds[0], POLLIN, 0};
  EXPECT_EQ(poll(&ready, 1, 60000), 1) << "no output within a minute";
  EXPECT_GT(read(pipeEnds[0], some, sizeof some), 0);
  close(pipeEnds[0]);
  const int wstatus = waitBounded(pid);
  const std::string err = slurp(errPath);
  std::remove(errPath.c_str());
  std::remove(in.c_str());
  ASSERT_TRUE(wstatus != -1 && WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 3) << err;
  EXPECT_EQ(err.rfind("zelto-cli: cannot write the output: Broken pipe; ", 0), 0u) << err;
  EXPECT_NE(err.find(" records went out whole before\n"), std::string::npos) << err;
}

}  // namespace
