// SPDX-License-Identifier: MIT
// The scripted screen of tests.
#include "support/scripted_screen.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "platform/windowing/state.h"

namespace platform {

namespace {

struct NamedKey {
  const char* name;
  int vk;
};

constexpr NamedKey kKeys[] = {
    {"TAB", VK_TAB},         {"ENTER", VK_RETURN},   {"RETURN", VK_RETURN}, {"ESC", VK_ESCAPE},
    {"ESCAPE", VK_ESCAPE},   {"SPACE", VK_SPACE},    {"BACKSPACE", VK_BACK}, {"DELETE", VK_DELETE},
    {"DEL", VK_DELETE},      {"INSERT", VK_INSERT},  {"HOME", VK_HOME},     {"END", VK_END},
    {"LEFT", VK_LEFT},       {"RIGHT", VK_RIGHT},    {"UP", VK_UP},         {"DOWN", VK_DOWN},
    {"PGUP", VK_PRIOR},      {"PAGEUP", VK_PRIOR},   {"PGDN", VK_NEXT},     {"PAGEDOWN", VK_NEXT},
};

// The boxes being watched: each one's own procedure, and its record, which
// takes the box's result as it is destroyed.
struct WatchedBox {
  DLGPROC proc;
  std::vector<MessageBoxRecord>* records;
  std::size_t index;
};
std::map<HWND, WatchedBox>& watched() {
  static std::map<HWND, WatchedBox> boxes;
  return boxes;
}

BOOL watchBox(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto it = watched().find(h);
  if (it == watched().end()) return FALSE;
  const WatchedBox box = it->second;
  if (msg == WM_DESTROY) {
    (*box.records)[box.index].result = detail::get(h).result;
    watched().erase(it);
  }
  return box.proc(h, msg, wParam, lParam);
}

std::string describeModal() {
  const detail::State& s = detail::state();
  for (auto it = s.modalStack.rbegin(); it != s.modalStack.rend(); ++it) {
    if (const detail::Window* w = detail::find(*it)) {
      std::string what = w->templateName.empty() ? "a message box" : "dialog \"" + w->templateName + "\"";
      return what + " (caption \"" + w->text + "\")";
    }
  }
  return "a modal dialog";
}

// The end of input inside a modal loop ends the dialog with a quit: a script
// that did not close it is wrong.
void failInsideModalLoop() {
  if (!detail::state().modalStack.empty()) {
    throw InputExhausted("input ended while " + describeModal() + " was still open: the script must close it");
  }
}

std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ScriptedScreen::ScriptedScreen(int width, int height, Look look)
    : width_(width), height_(height), pixelLook_(look == Look::Pixels) {}

DeviceUnits ScriptedScreen::units() const { return pixelLook_ ? pixelUnits() : CellScreen::units(); }

Painter& ScriptedScreen::beginFrame() {
  if (!pixelLook_) return CellScreen::beginFrame();
  pixelPainter_.begin(width_, height_);
  return pixelPainter_;
}

void ScriptedScreen::endFrame() {
  if (!pixelLook_) return CellScreen::endFrame();
  lastPixels_ = pixelPainter_.framebuffer();
  ++frames_;
}
ScriptedScreen::~ScriptedScreen() {
  auto& boxes = watched();
  for (auto it = boxes.begin(); it != boxes.end();) it = it->second.records == &boxes_ ? boxes.erase(it) : std::next(it);
}

ScriptedScreen& ScriptedScreen::push(InputEvent e) { return push(Step{e, 0, false, {}, false}); }

ScriptedScreen& ScriptedScreen::push(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedScreen& ScriptedScreen::type(std::string_view text) {
  for (char ch : text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    const auto u = static_cast<unsigned char>(ch);
    e.vk = std::isalnum(u) ? std::toupper(u) : ch == ' ' ? VK_SPACE : 0;
    e.ch = ch;
    e.shift = std::isupper(u) != 0;
    push(e);
  }
  return *this;
}

ScriptedScreen& ScriptedScreen::paste(std::string_view text) {
  for (char ch : text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.ch = ch;
    push(e);
  }
  return *this;
}

ScriptedScreen& ScriptedScreen::press(std::string_view keyName) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  std::string rest = upperCase(keyName);
  for (;;) {
    if (rest.rfind("SHIFT+", 0) == 0) {
      e.shift = true;
      rest.erase(0, 6);
    } else if (rest.rfind("CTRL+", 0) == 0) {
      e.ctrl = true;
      rest.erase(0, 5);
    } else if (rest.rfind("ALT+", 0) == 0) {
      e.alt = true;
      rest.erase(0, 4);
    } else {
      break;
    }
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    e.vk = rest[0];
    if (!e.ctrl) e.ch = e.shift ? rest[0] : static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  } else if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
    const int n = std::stoi(rest.substr(1));
    if (n < 1 || n > 12 || rest.size() > 3) throw std::invalid_argument("unknown key name: " + std::string(keyName));
    e.vk = VK_F1 + n - 1;
  } else {
    for (const NamedKey& k : kKeys) {
      if (rest == k.name) e.vk = k.vk;
    }
    if (e.vk == 0) throw std::invalid_argument("unknown key name: " + std::string(keyName));
    if (e.vk == VK_SPACE && !e.alt && !e.ctrl) e.ch = ' ';
  }
  if (e.ctrl && !e.alt && e.vk == 'C' && !pixelLook_) {  // as a terminal delivers it
    InputEvent interrupt;
    interrupt.kind = InputEvent::Kind::Interrupt;
    return push(interrupt);
  }
  return push(e);
}

ScriptedScreen& ScriptedScreen::pointer(InputEvent::Kind kind, int id, int dx, int dy) {
  Step step;
  step.event.kind = kind;
  step.event.x = dx;
  step.event.y = dy;
  step.control = id;
  step.onControl = true;
  return push(std::move(step));
}

ScriptedScreen& ScriptedScreen::pointerAt(InputEvent::Kind kind, int x, int y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return push(e);
}

using Kind = InputEvent::Kind;

ScriptedScreen& ScriptedScreen::click(int id) { return click(id, -1, -1); }
// The release goes where the press went, even if the press closed the window.
ScriptedScreen& ScriptedScreen::click(int id, int dx, int dy) {
  mouseDown(id, dx, dy);
  Step release;
  release.event.kind = Kind::MouseUp;
  release.wherePressed = true;
  return push(std::move(release));
}
ScriptedScreen& ScriptedScreen::mouseDown(int id, int dx, int dy) { return pointer(Kind::MouseDown, id, dx, dy); }
ScriptedScreen& ScriptedScreen::mouseUp(int id, int dx, int dy) { return pointer(Kind::MouseUp, id, dx, dy); }
ScriptedScreen& ScriptedScreen::mouseMove(int id, int dx, int dy) { return pointer(Kind::MouseMove, id, dx, dy); }
ScriptedScreen& ScriptedScreen::clickCell(int x, int y) { return mouseDownAt(x, y).mouseUpAt(x, y); }
ScriptedScreen& ScriptedScreen::mouseDownAt(int x, int y) { return pointerAt(Kind::MouseDown, x, y); }
ScriptedScreen& ScriptedScreen::mouseUpAt(int x, int y) { return pointerAt(Kind::MouseUp, x, y); }
ScriptedScreen& ScriptedScreen::mouseMoveAt(int x, int y) { return pointerAt(Kind::MouseMove, x, y); }
ScriptedScreen& ScriptedScreen::middleClickAt(int x, int y) {
  for (const Kind kind : {Kind::MouseDown, Kind::MouseUp}) {
    InputEvent e;
    e.kind = kind;
    e.button = InputEvent::Button::Middle;
    e.x = x;
    e.y = y;
    push(e);
  }
  return *this;
}

ScriptedScreen& ScriptedScreen::wheel(int id, int steps) {
  pointer(Kind::Wheel, id, -1, -1);
  steps_.back().event.wheel = steps;
  return *this;
}

ScriptedScreen& ScriptedScreen::wait() {
  Step step;
  step.wait = true;
  return push(std::move(step));
}

ScriptedScreen& ScriptedScreen::resize(int width, int height) {
  InputEvent e;
  e.kind = InputEvent::Kind::Resize;
  e.width = width;
  e.height = height;
  return push(e);
}

ScriptedScreen& ScriptedScreen::then(std::function<void()> step) {
  Step s;
  s.callback = std::move(step);
  return push(std::move(s));
}

ScriptedScreen& ScriptedScreen::ask(const AccessibleRequest& request) {
  InputEvent e;
  e.kind = InputEvent::Kind::Accessible;
  e.request = request;
  return push(e);
}

ScriptedScreen& ScriptedScreen::end() {
  InputEvent e;
  e.kind = InputEvent::Kind::End;
  return push(e);
}

std::vector<std::string> ScriptedScreen::frame() const {
  std::vector<std::string> rows;
  for (int y = 0; y < last_.height(); ++y) rows.push_back(last_.row(y));
  return rows;
}

std::string ScriptedScreen::frameText() const {
  std::string out;
  for (const std::string& row : frame()) {
    if (!out.empty()) out += '\n';
    out += row;
  }
  return out;
}

void ScriptedScreen::present(const Canvas& frame, int caretX, int caretY) {
  last_ = frame;
  caretX_ = caretX;
  caretY_ = caretY;
  ++frames_;
}

// A mouse event on a control happens at its cell now, where the control is at
// this point of the script.
InputEvent ScriptedScreen::play(const Step& step) {
  using namespace detail;
  if (step.callback) {
    step.callback();  // the frame it may look at was presented just before this wait
    // It may have changed what is shown or queued messages: nothing comes in, but
    // the loop catches up and redraws, as after a resize to the same size.
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.width = width_;
    e.height = height_;
    return e;
  }
  if (step.wait) {
    InputEvent e;
    e.kind = InputEvent::Kind::Timeout;
    return e;
  }
  if (step.wherePressed) {
    InputEvent e = step.event;
    e.x = pressX_;
    e.y = pressY_;
    return e;
  }
  if (!step.onControl) return step.event;
  const HWND active = GetActiveWindow();
  const HWND c = active == 0 ? 0 : GetDlgItem(active, step.control);
  if (c == 0 || !IsWindowVisible(c)) {
    const std::string where = active == 0 ? "there is no active window"
                                          : "the active window (caption \"" + get(active).text + "\") has none";
    throw std::runtime_error("the script points at control " + std::to_string(step.control) + ", but " + where);
  }
  const Rect r = screenRect(get(c));
  InputEvent e = step.event;
  e.x = step.event.x >= 0 ? r.x + std::min(step.event.x, r.w - 1) : r.x + (r.w - 1) / 2;
  e.y = step.event.y >= 0 ? r.y + std::min(step.event.y, r.h - 1) : r.y + (r.h - 1) / 2;
  return e;
}

// A message box is an ordinary modal dialog of the system's instance.
bool ScriptedScreen::answerNewBoxes() {
  using namespace detail;
  bool answered = false;
  for (HWND h : std::vector<HWND>(state().modalStack)) {
    Window* w = find(h);
    if (w == nullptr || w->instance != systemInstance() || w->dlgProc == watchBox) continue;
    MessageBoxRecord record{w->owner, "", w->text, static_cast<UINT>(w->user), 0};
    for (HWND c : w->children) {
      const Window& child = get(c);
      if (upper(child.cls->name) == "STATIC" && (child.style & kStaticTypeMask) != SS_ICON) record.text = child.text;
    }
    boxes_.push_back(record);
    watched()[h] = WatchedBox{w->dlgProc, &boxes_, boxes_.size() - 1};
    w->dlgProc = watchBox;
    if (!interactive_) {
      PostMessage(h, WM_COMMAND, LOWORD(SendMessage(h, DM_GETDEFID, 0, 0)), 0);
      answered = true;
    }
  }
  return answered;
}

InputEvent ScriptedScreen::nextEvent(int timeoutMs) {
  if (answerNewBoxes()) {
    InputEvent e;  // nothing comes in: the loop takes the answer
    e.kind = InputEvent::Kind::Resize;
    e.width = width_;
    e.height = height_;
    return e;
  }
  if (ended_ || next_ >= steps_.size()) {
    ended_ = true;
    failInsideModalLoop();
    return {};
  }
  const Step& step = steps_[next_++];
  if (step.wait && timeoutMs > 0) clock_ += timeoutMs;
  const InputEvent e = play(step);
  if (e.kind == InputEvent::Kind::End) {
    ended_ = true;
    failInsideModalLoop();
  }
  if (e.kind == InputEvent::Kind::MouseDown) {
    pressX_ = e.x;
    pressY_ = e.y;
  }
  if (e.kind == InputEvent::Kind::Resize) {
    width_ = e.width;
    height_ = e.height;
  }
  return e;
}

}  // namespace platform
