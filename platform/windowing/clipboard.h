// SPDX-License-Identifier: MIT
// The texts a user copies and pastes: the clipboard (copy, cut, paste) and, on
// desktops that have one, the primary selection (select to copy, middle click to
// paste). A screen hands out its desktop's; others keep both in the process.
#pragma once

#include <string>

namespace platform {

enum class Selection { Clipboard, Primary };

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // UTF-8; empty when there is none.
  virtual std::string text(Selection which) = 0;
  virtual void setText(Selection which, const std::string& utf8) = 0;
};

class ProcessClipboard : public Clipboard {
 public:
  std::string text(Selection which) override { return which == Selection::Primary ? primary_ : clipboard_; }
  void setText(Selection which, const std::string& utf8) override {
    (which == Selection::Primary ? primary_ : clipboard_) = utf8;
  }

 private:
  std::string clipboard_;
  std::string primary_;
};

}  // namespace platform
