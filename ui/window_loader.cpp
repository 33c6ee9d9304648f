// SPDX-License-Identifier: MIT
// Loads the window's module from beside the program (a build tree) or from where
// it is installed relative to it; never from a path the environment names.
#include "ui/window_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/desktop/window_module.h"

namespace {

constexpr const char* kModule = "zelto-window.so";

std::string programDir() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

void noWindow(platform::Screen*) {}

// The ELF header of the file open as `fd`, if it has one.
bool elfHeader(int fd, ElfW(Ehdr) & out) {
  return pread(fd, &out, sizeof out, 0) == static_cast<ssize_t>(sizeof out) &&
         std::memcmp(out.e_ident, ELFMAG, SELFMAG) == 0;
}

// Whether `path` is a whole shared object for this program's machine: the
// loader maps a file cut short all the same, and the program dies of SIGBUS
// where it reads past the end. Empty when it is, else why not.
std::string damage(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  ElfW(Ehdr) h{};
  ElfW(Ehdr) self{};
  std::string why;
  const int selfFd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  const bool known = selfFd >= 0 && elfHeader(selfFd, self);
  if (selfFd >= 0) close(selfFd);
  if (fstat(fd, &st) != 0 || !elfHeader(fd, h)) {
    why = "not a shared object";
  } else if (h.e_type != ET_DYN || h.e_phentsize != sizeof(ElfW(Phdr)) ||
             (known && (std::memcmp(h.e_ident, self.e_ident, EI_OSABI) != 0 || h.e_machine != self.e_machine))) {
    why = "not a shared object for this machine";
  } else {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    std::vector<ElfW(Phdr)> ph(h.e_phnum);
    const std::size_t bytes = ph.size() * sizeof(ElfW(Phdr));
    bool whole = h.e_phoff + bytes <= size &&
                 pread(fd, ph.data(), bytes, static_cast<off_t>(h.e_phoff)) == static_cast<ssize_t>(bytes) &&
                 (h.e_shoff == 0 || h.e_shoff + std::uint64_t{h.e_shnum} * h.e_shentsize <= size);
    for (const ElfW(Phdr)& p : ph) whole = whole && (p.p_type != PT_LOAD || p.p_offset + p.p_filesz <= size);
    if (!whole) why = "cut short";
  }
  close(fd);
  return why;
}

}  // namespace

WindowScreen openWindow(const char* title, int width, int height, int scale, const IconResource* icon,
                        std::string& error) {
  const std::string dir = programDir();
  std::string damaged;
  for (const std::string& path : {dir + "/" + kModule, dir + "/" ZELTO_WINDOW_MODULE_DIR "/" + kModule}) {
    if (access(path.c_str(), R_OK) != 0) continue;
    // A damaged module is passed over as a missing one is.
    if (const std::string why = damage(path); !why.empty()) {
      if (damaged.empty()) damaged = "cannot load the window: " + path + " is damaged (" + why + ")";
      continue;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept loaded to the end
    if (module == nullptr) {
      error = std::string("cannot load the window: ") + dlerror();
      return {nullptr, noWindow};
    }
    const auto open = reinterpret_cast<decltype(&zelto_open_window)>(dlsym(module, platform::kOpenWindowEntry));
    const auto close = reinterpret_cast<decltype(&zelto_close_window)>(dlsym(module, platform::kCloseWindowEntry));
    if (open == nullptr || close == nullptr) {
      error = "cannot load the window: " + path + " is not the window's module";
      return {nullptr, noWindow};
    }
    platform::Screen* screen = open(title, width, height, scale, icon, &error);
    return {screen, screen != nullptr ? close : noWindow};
  }
  // " is not installed" in one piece: the compiler keeps a 17-byte literal as
  // 16 bytes and one, and lintian reads "installe" in the binary as a misspelling.
  error = !damaged.empty() ? damaged : std::string("cannot open a window: ") + kModule + ' ' + "is not installed";
  return {nullptr, noWindow};
}
