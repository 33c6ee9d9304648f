// SPDX-License-Identifier: MIT
// Runs the real program on the scripted screen. A test writes its script first
// (typing, clicks, keys and `then` checks while the program runs), then calls
// run(), which returns WINMAIN's exit code once the script has played.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/resources/resources.h"
#include "platform/windowing/platform.h"
#include "support/platform_hooks.h"
#include "support/scripted_screen.h"

using platform::MessageBoxRecord;

class Program : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Starts the program with `resources` (the program's own unless a test leaves
  // one out) on an 80 x 24 screen and returns its exit code.
  int run(int nCmdShow = 1);
  ResourceTable resources = programResources();
  // The program's resources but the one named ("DIALOG_1", "DIALOG_2", "ICON_1").
  static ResourceTable programResourcesWithout(const std::string& name);

  // A fresh start for the next case of a table: the platform reset, a new
  // screen with an empty script, the program's resources, and this date as today.
  // The screen has `look`: 80 x 24 cells, or pixels as large as the main dialog.
  void restart(int year = 1995, int month = 6, int day = 15);
  platform::ScriptedScreen::Look look = platform::ScriptedScreen::Look::Cells;

  // Script steps.
  Program& fill(int field, const std::string& text);  // click the field, clear it, type
  Program& press(int button);                         // click a push button
  Program& then(std::function<void()> step);

  // Reading back, inside `then` steps.
  static std::string text(int control);   // a field's whole text
  static std::string value(int list);     // a spinner's value: its first visible item
  static int focusId();                   // the number of the focused control, 0 for none
  std::string frame() const { return screen->frameText(); }
  // Every message box shown so far, in order.
  std::vector<MessageBoxRecord> boxes() const { return screen->messageBoxes(); }

  std::unique_ptr<platform::ScriptedScreen> screen;
};

// A box as the tests compare it: owner, text, caption, style.
std::string describe(const MessageBoxRecord& box);
std::vector<std::string> describe(const std::vector<MessageBoxRecord>& boxes);

// Every word of `text` (mnemonic marks removed) appears in `frame`, in order.
void expectReadable(const std::string& frame, const std::string& text);
