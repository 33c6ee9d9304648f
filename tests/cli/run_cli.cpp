// SPDX-License-Identifier: MIT
#include "run_cli.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// Files rather than pipes: the child may write much more than a pipe holds
// before it has read all its input.
std::string tempPath(const char* what) {
  // mkstemp overwrites the six X's in place, so path must be a writable string, and it holds the
  // real name only after the call.
  std::string path = std::string(P_tmpdir) + "/zelto-cli-test-" + what + "-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  // Only the name is handed on. The empty file stays on disk, so callers can open it without
  // creating it, and they must remove it.
  close(fd);
  return path;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CliRun runCli(const std::vector<std::string>& args, std::string_view input,
              const char* stdoutPath) {
  const std::string inPath = tempPath("in");
  const std::string outPath = stdoutPath != nullptr ? stdoutPath : tempPath("out");
  const std::string errPath = tempPath("err");
  {
    std::ofstream in(inPath, std::ios::binary);
    in.write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  std::vector<char*> argv;
  std::string program = ZELTO_CLI_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const int wstatus = waitBounded(pid);

  CliRun run;
  run.status = wstatus != -1 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (stdoutPath == nullptr) {
    run.out = slurp(outPath);
    std::remove(outPath.c_str());
  }
  run.err = slurp(errPath);
  std::remove(inPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

std::string writeTemp(std::string_view text) {
  const std::string path = tempPath("file");
  std::ofstream file(path, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

int waitBounded(int pid, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int wstatus = 0;
    const pid_t ended = waitpid(pid, &wstatus, WNOHANG);
    if (ended == pid) return wstatus;
    if (ended < 0) return -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

ShellRun runShell(const std::string& command) {
  ShellRun run;
  std::string quoted = "'";
  for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += '\'';
  FILE* pipe = popen(("timeout 120 sh -c " + quoted).c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed");
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  const int wstatus = pclose(pipe);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}
