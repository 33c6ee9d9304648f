// SPDX-License-Identifier: MIT
// The X11 desktop's clipboard and primary selection, in full: texts of any
// size both ways (in increments, INCR, where one request cannot hold them),
// offered as UTF8_STRING, STRING (Latin-1) and TEXT, several at once too
// (MULTIPLE). It keeps a connection of its own, served by a thread of its
// own, so that other programs are answered while the window waits for input,
// and the window's events are not touched.
// Internal to the desktop window library.
#pragma once

#include <memory>
#include <string>

#include "platform/windowing/clipboard.h"

namespace platform {

class X11Clipboard : public Clipboard {
 public:
  X11Clipboard();
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Connects to the display DISPLAY names; false when it cannot.
  bool open();
  void close();

  // The selection's text, UTF-8; empty when nobody owns it, when its owner
  // offers no text, or when it stops sending for a second.
  std::string text(Selection which) override;
  // Owns the selection with `utf8`, until another program takes it.
  void setText(Selection which, const std::string& utf8) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
