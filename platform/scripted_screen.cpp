// The scripted screen of tests.
#include "platform/scripted_screen.h"

#include <cctype>
#include <stdexcept>


namespace platform {

namespace {

// Plays back a prepared list of input events and records what the code under test shows. The
// builder methods append to events_ and return the screen itself, so a script reads as one chain;
// nextEvent then hands the events out in that order, moving next_ forward. Steps added with then()
// wait in callbacks_ and travel as an index that runCallback looks up. On the output side, present
// keeps the latest frame, and message boxes are logged in boxes_ while open_ remembers which are
// still up.
struct NamedKey {
  const char* name;
  int vk;
};

// Names must be upper case, since press() compares them with upper-cased text. Two names may share
// a key, as ESC and ESCAPE do.
constexpr NamedKey kKeys[] = {
    {"TAB", VK_TAB},         {"ENTER", VK_RETURN},   {"RETURN", VK_RETURN}, {"ESC", VK_ESCAPE},
    {"ESCAPE", VK_ESCAPE},   {"SPACE", VK_SPACE},    {"BACKSPACE", VK_BACK}, {"DELETE", VK_DELETE},
    {"DEL", VK_DELETE},      {"INSERT", VK_INSERT},  {"HOME", VK_HOME},     {"END", VK_END},
    {"LEFT", VK_LEFT},       {"RIGHT", VK_RIGHT},    {"UP", VK_UP},         {"DOWN", VK_DOWN},
    {"PGUP", VK_PRIOR},      {"PAGEUP", VK_PRIOR},   {"PGDN", VK_NEXT},     {"PAGEDOWN", VK_NEXT},
};

std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ScriptedScreen::ScriptedScreen(int width, int height) : width_(width), height_(height) {}
ScriptedScreen::~ScriptedScreen() = default;

ScriptedScreen& ScriptedScreen::push(InputEvent e) {
  events_.push_back(e);
  return *this;
}

ScriptedScreen& ScriptedScreen::type(std::string_view text) {
  for (char ch : text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    const auto u = static_cast<unsigned char>(ch);
    // Both 'a' and 'A' give vk 'A' and differ in ch and shift; punctuation has vk 0 and is told
    // apart by ch alone.
    e.vk = std::isalnum(u) ? std::toupper(u) : ch == ' ' ? VK_SPACE : 0;
    e.ch = ch;
    e.shift = std::isupper(u) != 0;
    push(e);
  }
  return *this;
}

// Modifier prefixes are stripped in any order and case: "ctrl+shift+a" leaves "A" with both flags
// set.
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
    // The case of the name does not count: "a" and "A" both type 'a', and SHIFT+ is needed for
    // 'A'. With Ctrl, ch is left unset.
    if (!e.ctrl) e.ch = e.shift ? rest[0] : static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  } else if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
    const int n = std::stoi(rest.substr(1));
    if (n < 1 || n > 12 || rest.size() > 3) throw std::invalid_argument("unknown key name: " + std::string(keyName));
    e.vk = VK_F1 + n - 1;
  } else {
    for (const NamedKey& k : kKeys) {
      if (rest == k.name) e.vk = k.vk;
    }
    // No table entry has vk 0, so 0 here means that no name matched.
    if (e.vk == 0) throw std::invalid_argument("unknown key name: " + std::string(keyName));
    if (e.vk == VK_SPACE && !e.alt && !e.ctrl) e.ch = ' ';
  }
  // Shift makes no difference here, but with Alt it stays a key. The fresh event carries neither
  // vk nor modifiers.
  if (e.ctrl && !e.alt && e.vk == 'C') {  // as a terminal delivers it
    InputEvent interrupt;
    interrupt.kind = InputEvent::Kind::Interrupt;
    return push(interrupt);
  }
  return push(e);
}

ScriptedScreen& ScriptedScreen::click(int id) { return click(id, -1, -1); }

ScriptedScreen& ScriptedScreen::click(int id, int dx, int dy) {
  InputEvent e;
  e.kind = InputEvent::Kind::ClickControl;
  e.id = id;
  e.x = dx;
  e.y = dy;
  return push(e);
}

ScriptedScreen& ScriptedScreen::clickCell(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::Click;
  e.x = x;
  e.y = y;
  return push(e);
}

ScriptedScreen& ScriptedScreen::resize(int width, int height) {
  InputEvent e;
  e.kind = InputEvent::Kind::Resize;
  e.width = width;
  e.height = height;
  return push(e);
}

// The event holds only the step's position, taken before the step is stored: 0 for the first, 1
// for the second.
ScriptedScreen& ScriptedScreen::then(std::function<void()> step) {
  InputEvent e;
  e.kind = InputEvent::Kind::Callback;
  e.callback = static_cast<int>(callbacks_.size());
  callbacks_.push_back(std::move(step));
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

// Once the script runs out or End is delivered, ended_ stays set and each later call returns a
// default event, even if more were pushed. A resize changes width_ and height_ only when its event
// is handed out.
InputEvent ScriptedScreen::nextEvent() {
  if (ended_ || next_ >= events_.size()) {
    ended_ = true;
    return {};
  }
  const InputEvent e = events_[next_++];
  if (e.kind == InputEvent::Kind::End) ended_ = true;
  if (e.kind == InputEvent::Kind::Resize) {
    width_ = e.width;
    height_ = e.height;
  }
  return e;
}

// The box is noted as open whatever is returned, so each call needs a matching messageBoxClosed.
bool ScriptedScreen::answerMessageBox(const MessageBoxRecord& box, int& answer) {
  boxes_.push_back(box);
  open_.push_back(boxes_.size() - 1);
  answer = 0;  // the box's default button
  return !interactive_;
}

// Replaces the record of the box opened last, so nested boxes must close innermost first: with 0
// and 1 open, the first call updates 1.
void ScriptedScreen::messageBoxClosed(const MessageBoxRecord& box) {
  if (open_.empty()) return;
  boxes_[open_.back()] = box;
  open_.pop_back();
}

void ScriptedScreen::runCallback(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < callbacks_.size()) callbacks_[static_cast<std::size_t>(index)]();
}

}  // namespace platform
