// SPDX-License-Identifier: MIT
// A screen for tests: input is a script, frames read back as text, message boxes
// are recorded (and answered with their default button, unless the test drives
// them). See platform/README.md for an example.
//
// Running dry: when the script is used up, the screen reports end of input. At
// the top-level message loop the platform then asks the active window to close
// (WM_SYSCOMMAND SC_CLOSE); if input is asked for again, GetMessage returns 0. So
// a program's WinMain runs to completion. Inside a modal loop (DialogBox, or a
// message box the test interacts with) running dry throws InputExhausted
// naming the open dialog, so the test fails with a clear message instead of
// going on without it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cells/cell_screen.h"
#include "platform/pixels/framebuffer.h"
#include "platform/pixels/pixel_painter.h"

namespace platform {

// Thrown when the script runs dry inside a modal loop.
class InputExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a program asked MessageBox for.
struct MessageBoxRecord {
  HWND owner = 0;
  std::string text;
  std::string caption;
  UINT style = 0;
  int result = 0;  // what the box returned (filled in when it is closed)
};

class ScriptedScreen : public CellScreen {
 public:
  // Cells, or the pixel screens' units and painter (the size is then in pixels,
  // and frames read back with pixels()).
  enum class Look { Cells, Pixels };
  explicit ScriptedScreen(int width = 80, int height = 24, Look look = Look::Cells);
  ~ScriptedScreen() override;

  // --- The script (each call appends; all return *this for chaining) ---

  // Types text, one key press per character. Control characters arrive as
  // characters, not as their keys (as pasted text would): "\x1b" is not Esc.
  ScriptedScreen& type(std::string_view text);
  // Pastes text as a terminal's bracketed paste delivers it: characters for the
  // focus, never keys.
  ScriptedScreen& paste(std::string_view text);
  // Presses a key by name: "Tab", "Shift+Tab", "Enter", "Esc", "Space",
  // "Backspace", "Delete", "Home", "End", "Left", "Right", "Up", "Down", "PgUp",
  // "PgDn", "Insert", "F1".."F12", a letter or digit ("A", "7"), with any of the
  // prefixes "Shift+", "Ctrl+", "Alt+" ("Alt+X", "Alt+F4"). "Ctrl+C" is what a
  // terminal makes of it in cells, a close request (WM_SYSCOMMAND SC_CLOSE) to
  // the active window, and a key in pixels, as the desktop window delivers it.
  // An unknown name throws std::invalid_argument at once.
  ScriptedScreen& press(std::string_view keyName);
  // Clicks control `id` of the active window (presses and releases the left
  // button), at its centre or at (dx, dy) inside it (e.g. a spinner's arrows),
  // in device units. No such control: a std::runtime_error naming it when the
  // click is played.
  ScriptedScreen& click(int id);
  ScriptedScreen& click(int id, int dx, int dy);
  // The left button's halves and the pointer's moves on a control, as click().
  ScriptedScreen& mouseDown(int id, int dx = -1, int dy = -1);
  ScriptedScreen& mouseUp(int id, int dx = -1, int dy = -1);
  ScriptedScreen& mouseMove(int id, int dx = -1, int dy = -1);
  // The same at (x, y) of the screen.
  ScriptedScreen& clickCell(int x, int y);
  ScriptedScreen& mouseDownAt(int x, int y);
  ScriptedScreen& mouseUpAt(int x, int y);
  ScriptedScreen& mouseMoveAt(int x, int y);
  // A middle click at (x, y): what pastes the primary selection on X11.
  ScriptedScreen& middleClickAt(int x, int y);
  // The wheel turned `steps` (positive: away from the user) over a control.
  ScriptedScreen& wheel(int id, int steps);
  // Nothing comes for as long as the layer waits (a held button's repeat, a
  // timer): the screen's clock moves on by that wait.
  ScriptedScreen& wait();
  ScriptedScreen& resize(int width, int height);
  // Runs `step` when the script reaches this point (e.g. to check a frame while a
  // dialog is open); the frame it sees is up to date.
  ScriptedScreen& then(std::function<void()> step);
  // What an assistive technology asks of a window, as a desktop's bus delivers it.
  ScriptedScreen& ask(const AccessibleRequest& request);
  // Ends the input here, even if more follows.
  ScriptedScreen& end();

  // --- Message boxes ---

  // Every box that was opened, in order, with its result once closed.
  const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
  // Off (default): boxes are answered with their default button as soon as they
  // wait for input. On: the script drives them like dialogs.
  void interactWithMessageBoxes(bool on = true) { interactive_ = on; }

  // --- Reading back ---

  std::vector<std::string> frame() const;  // the last presented frame, one UTF-8 string per row
  std::string frameText() const;           // the same, rows joined with '\n'
  const Canvas& canvas() const { return last_; }
  const Framebuffer& pixels() const { return lastPixels_; }  // Look::Pixels
  int framesPresented() const { return frames_; }
  int caretX() const { return caretX_; }
  int caretY() const { return caretY_; }
  int bells() const { return bells_; }  // refused keys and clicks so far
  std::size_t pendingEvents() const { return steps_.size() - next_; }

  // --- Screen ---
  int width() const override { return width_; }
  int height() const override { return height_; }
  DeviceUnits units() const override;
  Painter& beginFrame() override;
  void endFrame() override;
  InputEvent nextEvent(int timeoutMs) override;
  int64_t now() const override { return clock_; }
  void bell() override { ++bells_; }

 protected:
  void present(const Canvas& frame, int caretX, int caretY) override;

 private:
  // A step of the script: an event as a device would deliver it, or one that only
  // a test can take (a click on a control by number, a callback).
  struct Step {
    InputEvent event;
    int control = 0;  // a mouse event on this control of the active window...
    bool onControl = false;
    std::function<void()> callback;  // ...or this, run when reached
    bool wait = false;               // ...or time passing
    bool wherePressed = false;       // a release where the last press was
  };
  ScriptedScreen& push(InputEvent e);
  ScriptedScreen& push(Step step);
  ScriptedScreen& pointer(InputEvent::Kind kind, int id, int dx, int dy);
  ScriptedScreen& pointerAt(InputEvent::Kind kind, int x, int y);
  InputEvent play(const Step& step);
  bool answerNewBoxes();  // records the boxes that opened; true when one was answered

  int width_;
  int height_;
  bool pixelLook_;
  PixelPainter pixelPainter_;
  Framebuffer lastPixels_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool ended_ = false;
  std::vector<MessageBoxRecord> boxes_;
  bool interactive_ = false;
  Canvas last_;
  int frames_ = 0;
  int caretX_ = -1;
  int caretY_ = -1;
  int bells_ = 0;
  int64_t clock_ = 0;
  int pressX_ = 0;  // where the last press was played
  int pressY_ = 0;
};

}  // namespace platform
