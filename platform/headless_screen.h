// Internal: the screen until a real one is attached. It draws nothing, has no
// input, and answers every message box with its default button.
#pragma once

#include "platform/cell_screen.h"

namespace platform::detail {

class HeadlessScreen : public CellScreen {
 public:
  int width() const override { return 80; }
  int height() const override { return 24; }
  InputEvent nextEvent() override { return {}; }
  bool answerMessageBox(const MessageBoxRecord&, int& answer) override {
    answer = 0;  // 0: the box's default button
    return true;
  }

 protected:
  void present(const Canvas&, int, int) override {}
};

}  // namespace platform::detail
