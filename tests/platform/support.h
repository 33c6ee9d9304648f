// SPDX-License-Identifier: MIT
// Shared by the platform tests: a fresh platform on a scripted screen per test,
// and small dialogs of the tests' own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windowing/platform.h"
#include "platform/windowing/resources.h"
#include "support/platform_hooks.h"
#include "support/scripted_screen.h"
#include "platform/windowing/windows.h"
#include "message_loop.h"

namespace platform_test {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }
  // A fresh platform on a fresh screen, and the fixture's own start: every test
  // begins here, and so does each case of a table.
  virtual void restart() {
    screen = platform::ScriptedScreen(80, 24);
    platform::reset();
    platform::attachScreen(&screen);
  }
  void TearDown() override { platform::reset(); }

  // An instance whose resources are `table`.
  HINSTANCE start(ResourceTable table) { return platform::createInstance(std::move(table), "TEST"); }

  std::string frame() const { return screen.frameText(); }

  platform::ScriptedScreen screen{80, 24};
};

// The row of the last frame that contains `text`, or -1.
inline int rowOf(const platform::ScriptedScreen& s, const std::string& text) {
  const std::vector<std::string> rows = s.frame();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// Messages a dialog procedure saw, for assertions.
struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace platform_test
