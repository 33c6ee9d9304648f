// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_cli.h"

namespace {

// What verify's workers are: the Windows build's are threads.
#ifndef ZELTO_CLI_WORKERS
#define ZELTO_CLI_WORKERS "processes"
#endif

// Without a terminal there is no progress bar: the summary is all there is.
TEST(Verify, SweepsTheChosenDatesOnSeveralWorkers) {
  // A repeated month is swept once; no more workers than dates (2 days x 16 year classes).
  const CliRun run = runCli({"verify", "--month", "2", "--month", "2", "--day", "30", "--day",
                             "31", "--jobs", "64"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string summary =
      "verify: 737280 round trips, 0 mismatches (32 dates, 32 " ZELTO_CLI_WORKERS ", ";
  EXPECT_TRUE(run.out.starts_with(summary) && run.out.ends_with(" s)\n") &&
              run.out.find('\n') == run.out.size() - 1)
      << run.out;
}

TEST(Verify, RejectsLimitsOutsideTheirRanges) {
  const std::vector<std::vector<std::string>> cases = {
      {"verify", "--month", "13"}, {"verify", "--day", "0"}, {"verify", "--jobs", "0"}};
  for (const auto& args : cases) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "") << args[1];
    EXPECT_NE(run.err.find(args[1]), std::string::npos) << run.err;
  }
}

// The processes whose parent is pid, from /proc.
std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = readdir(proc)) {
    const pid_t candidate = static_cast<pid_t>(std::atoi(entry->d_name));
    if (candidate <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold blanks, so read after its ')'.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == pid) children.push_back(candidate);
  }
  closedir(proc);
  return children;
}

// Gone, or a zombie nobody has reaped yet: either way no longer running.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

// Signalled alone, however it ends, the parent takes its workers with it, and
// reports how far it got when it can.
TEST(Verify, WorkersEndWithTheirParent) {
  struct Case { int signal; int status; };  // status -1: killed, no exit status
  const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGKILL, -1}};
  for (const Case& c : cases) {
    char errPath[] = "/tmp/zelto-cli-test-verify-XXXXXX";
    const int err = mkstemp(errPath);
    ASSERT_GE(err, 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(err, 2);
      execl(ZELTO_CLI_PATH, ZELTO_CLI_PATH, "verify", "--jobs", "2", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(err);
    // The whole sweep on two processes takes far longer than this wait.
    std::vector<pid_t> workers;
    for (int i = 0; i < 1000 && workers.size() < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      workers = childrenOf(pid);
    }
    ASSERT_EQ(workers.size(), 2u) << "signal " << c.signal;
    ASSERT_EQ(kill(pid, c.signal), 0);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    if (c.status >= 0) {
      EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == c.status) << "signal " << c.signal;
      std::ifstream text(errPath);
      std::string line;
      std::getline(text, line);
      EXPECT_TRUE(line.starts_with("verify: interrupted after ") &&
                  line.ends_with(" of 137134080 round trips"))
          << line;
    }
    // Ends within a second; the wait allows for a loaded machine.
    bool allEnded = false;
    for (int i = 0; i < 1000 && !allEnded; ++i) {
      allEnded = ended(workers[0]) && ended(workers[1]);
      if (!allEnded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(allEnded) << "a worker outlived its parent, signal " << c.signal;
    for (pid_t w : workers)
      if (!ended(w)) kill(w, SIGKILL);
    std::remove(errPath);
  }
}

}  // namespace
