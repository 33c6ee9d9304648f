// SPDX-License-Identifier: MIT
// The real binary on a pseudo-terminal of the test's own: what needs exact
// control over the bytes and over who reads them (a 1 MiB paste, output that
// nobody reads).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Bounds that only keep a broken build from hanging the suite.
constexpr auto kHang = std::chrono::seconds(60);

// zelto --terminal on an 80 x 24 terminal of type `term` (none when null;
// terminfo entries from `terminfo` too, when given), no display.
class Terminal {
 public:
  explicit Terminal(const char* term = "xterm-256color", const std::string& terminfo = "") {
    winsize ws{};
    ws.ws_row = 24;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (term != nullptr) {
        setenv("TERM", term, 1);
      } else {
        unsetenv("TERM");
      }
      if (!terminfo.empty()) setenv("TERMINFO", terminfo.c_str(), 1);
      setenv("LC_ALL", "C.UTF-8", 1);  // over the caller's locale, whatever it is
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      const rlimit noCore{0, 0};  // the fatal signals leave no core files behind
      setrlimit(RLIMIT_CORE, &noCore);
      execl(ZELTO_PATH, ZELTO_PATH, "--terminal", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes `bytes` while reading what the program draws, so that neither side
  // waits for the other.
  bool send(const std::string& bytes) {
    std::size_t done = 0;
    const auto deadline = Clock::now() + kHang;
    while (done < bytes.size() && Clock::now() < deadline) {
      pollfd p{master_, POLLIN | POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) continue;
      if ((p.revents & POLLIN) != 0) drain();
      if ((p.revents & POLLOUT) != 0) {
        const ssize_t n = write(master_, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 4096));
        if (n > 0) done += static_cast<std::size_t>(n);
      }
      if ((p.revents & (POLLERR | POLLHUP)) != 0) return false;
    }
    return done == bytes.size();
  }

  // Reads until `text` has been drawn since the last mark().
  bool waitFor(const std::string& text) {
    const auto deadline = Clock::now() + kHang;
    while (output_.find(text, mark_) == std::string::npos) {
      if (Clock::now() >= deadline) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) > 0 && !drain()) return output_.find(text, mark_) != std::string::npos;
    }
    return true;
  }
  void mark() { mark_ = output_.size(); }

  // The exit code once the program has ended, reading its output meanwhile;
  // -1 if it does not end.
  int exitCode() {
    const auto deadline = Clock::now() + kHang;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        // What it wrote just before it ended may still be unread.
        for (pollfd p{master_, POLLIN, 0}; poll(&p, 1, 0) > 0 && drain();) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) drain();
    }
    return -1;
  }

  // The exit code once the program has ended, with its output left unread;
  // -1 if it does not end.
  int exitCodeUnread() {
    const auto deadline = Clock::now() + kHang;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

  void resize(int columns, int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Whether the program sleeps on anything but input (its output, say); one
  // that is merely waiting for a processor is not blocked.
  bool blocked() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || line.compare(close, 3, ") S") != 0) return false;
    std::ifstream f("/proc/" + std::to_string(pid_) + "/wchan");
    std::string where;
    f >> where;
    return !where.empty() && where != "0" && where.find("poll") == std::string::npos;
  }
  void signal(int sig) const { kill(pid_, sig); }
  // The terminal's line modes now (the master reads the slave's).
  termios modes() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }

  const std::string& output() const { return output_; }

 private:
  bool drain() {
    char buf[65536];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
  std::size_t mark_ = 0;
};

// A 1 MiB bracketed paste into the code field: taken whole (the field shows
// its start, and what follows the end marker is a key again), and the
// keyboard answers right after.
TEST(TerminalPty, MebibytePasteIsTakenAndTheNextKeyAnswers) {
  Terminal t;
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Close")) << t.output();
  ASSERT_TRUE(t.send("\t\t\t"));
  const auto start = Clock::now();
  t.mark();
  ASSERT_TRUE(t.send("\x1b[200~" + std::string(1 << 20, '7') + "\x1b[201~"));
  ASSERT_TRUE(t.waitFor("7777777777"));
  ASSERT_TRUE(t.send("\x1bx"));  // Alt+X: Exit
  EXPECT_EQ(t.exitCode(), 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("1 MiB paste and Alt+X: %.3f s\n", seconds);
}

// Output nobody reads: frame after frame (each resize redraws all) until the
// program waits to write; a signal that ends it, queued (SIGTERM) or fatal
// (SIGSEGV, whose handler restores the terminal where it hits), still ends it
// as that signal does.
TEST(TerminalPty, SignalsActWhileOutputIsBlocked) {
  for (const int sig : {SIGTERM, SIGSEGV}) {
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Close")) << t.output();
    // Blocked for good: still waiting at ten looks in a row (the kernel drains a
    // little at first).
    int still = 0;
    for (int i = 0; i < 2000 && still < 10; ++i) {
      if (t.blocked()) {
        ++still;
      } else {
        still = 0;
        t.resize(i % 2 == 0 ? 200 : 80, i % 2 == 0 ? 60 : 24);
      }
      usleep(5000);
    }
    ASSERT_EQ(still, 10) << "the output never filled up";
    t.signal(sig);
    EXPECT_EQ(t.exitCodeUnread(), 128 + sig) << sig;
  }
}

// A fatal signal, as a crash would deliver it: the program dies by it, after
// writing every string that undoes its modes and ncurses' (the terminal's
// entry for them) and putting the line modes back as a shell has them.
TEST(TerminalPty, FatalSignalsRestoreTheTerminal) {
  const char* const undo[] = {
      "\x1b[?2004l",                      // bracketed paste
      "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l",  // mouse reports
      "\x1b[?1036r",                      // Alt as ESC, as it was
      "\x1b[?1l\x1b>",                    // rmkx: the keypad
      "\x1b[?1049l",                      // rmcup: the alternate screen
      "\x1b[?25h",                        // cnorm: the cursor shown
  };
  for (const int sig : {SIGSEGV, SIGABRT, SIGBUS}) {
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Close")) << t.output();
    EXPECT_EQ(t.modes().c_lflag & (ICANON | ECHO), 0U) << "not raw while it runs";
    const std::size_t from = t.output().size();
    t.signal(sig);
    EXPECT_EQ(t.exitCode(), 128 + sig) << sig;
    const std::string after = t.output().substr(from);
    for (const char* s : undo) EXPECT_NE(after.find(s), std::string::npos) << sig << ": " << s + 1;
    const termios m = t.modes();
    EXPECT_EQ(m.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG)) << sig;
    EXPECT_NE(m.c_iflag & ICRNL, 0U) << sig;
    EXPECT_EQ(m.c_oflag & (OPOST | ONLCR), static_cast<tcflag_t>(OPOST | ONLCR)) << sig;
  }
}

// A terminal that takes any colour as an RGB value (terminfo's RGB, 2^24
// colours, as xterm-direct) gets the palette's own values: the grey face as
// 192,192,192, and never a palette number read as a shade of blue (15 as 0,0,15).
TEST(TerminalPty, DirectColourGetsThePalettesValues) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zelto-terminfo-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path source = dir / "direct.src";
  std::ofstream(source) << "zelto-direct|direct colour,\n"
                           "\tRGB, colors#0x1000000, pairs#0x10000,\n"
                           "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,\n"
                           "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,\n"
                           "\tuse=xterm-256color,\n";
  ASSERT_EQ(std::system(("tic -x -o " + dir.string() + " " + source.string() + " 2>/dev/null").c_str()), 0);
  {
    Terminal t("zelto-direct", dir.string());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Close")) << t.output();
    EXPECT_NE(t.output().find("2::192:192:192m"), std::string::npos);
    for (int n = 8; n <= 15; ++n) {
      EXPECT_EQ(t.output().find(":2::0:0:" + std::to_string(n) + "m"), std::string::npos) << n;
    }
    ASSERT_TRUE(t.send("\x1bx"));
    EXPECT_EQ(t.exitCode(), 0);
  }
  std::filesystem::remove_all(dir);
}

// A terminal type from outside is shown escaped in the message: its bytes never
// reach the terminal as controls.
TEST(TerminalPty, OutsideTextIsShownEscaped) {
  Terminal t("x\x1b]0;owned\x07");
  ASSERT_TRUE(t.started());
  EXPECT_EQ(t.exitCode(), 2);
  EXPECT_NE(t.output().find("\"x\\x1b]0;owned\\x07\""), std::string::npos) << t.output();
  EXPECT_EQ(t.output().find('\x1b'), std::string::npos);
}

TEST(TerminalPty, UnsetTermIsNamed) {
  Terminal t(nullptr);
  ASSERT_TRUE(t.started());
  EXPECT_EQ(t.exitCode(), 2);
  EXPECT_NE(t.output().find("zelto: TERM is not set"), std::string::npos) << t.output();
}

}  // namespace
