// SPDX-License-Identifier: MIT
// Loads the window's module from beside the program (a build tree) or from where
// it is installed relative to it; never from a path the environment names.
#include "ui/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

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

}  // namespace

WindowScreen openWindow(const char* title, int width, int height, int scale, const IconResource* icon,
                        std::string& error) {
  const std::string dir = programDir();
  for (const std::string& path : {dir + "/" + kModule, dir + "/" ZELTO_WINDOW_MODULE_DIR "/" + kModule}) {
    if (access(path.c_str(), R_OK) != 0) continue;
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
  error = std::string("cannot open a window: ") + kModule + " is not installed";
  return {nullptr, noWindow};
}
