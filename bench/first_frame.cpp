// SPDX-License-Identifier: MIT
// Times a terminal program from its start to its first frame: runs it on a new
// 80 x 24 pseudo-terminal and reads until a text of that frame arrives, then
// ends it. Prints the microseconds, one run per line.
//
//   first_frame RUNS TEXT PROGRAM [ARG...]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Microseconds from fork to TEXT on the terminal; -1 when the program ended or
// took over 10 s without showing it.
long once(const std::string& text, char** argv) {
  winsize ws{};
  ws.ws_row = 24;
  ws.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return -1;
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  std::string seen;
  long us = -1;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    char buf[65536];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) {
      us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return us;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: first_frame RUNS TEXT PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  for (int i = 0; i < runs; ++i) {
    const long us = once(argv[2], argv + 3);
    if (us < 0) {
      std::fprintf(stderr, "first_frame: %s never showed \"%s\"\n", argv[3], argv[2]);
      return 1;
    }
    std::printf("%ld\n", us);
  }
  return 0;
}
