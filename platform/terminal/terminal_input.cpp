// SPDX-License-Identifier: MIT
// Terminal input decoding; see terminal_input.h.
//
// One file: the grammar's states and the meaning of each finished sequence are
// one set of rules, read together when a terminal sends something new.
#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/windowing/windows.h"

namespace platform {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::size_t kMaxSequence = 64;  // longer ones are still consumed, but dropped
constexpr int kIntroducerWaitMs = 25;     // ESC alone: the Esc key or Alt with what follows
constexpr int kSequenceWaitMs = 500;      // a sequence under way arrives in one write; this is slack
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// rxvt's Shift with an editing or function key, CSI n $: by the grammar '$' is an
// intermediate byte, so it is complete only when nothing follows soon.
bool rxvtShifted(std::string_view s) {
  if (s.size() < 4 || s.back() != '$') return false;
  for (std::size_t i = 2; i + 1 < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

bool markerPrefix(std::string_view s) {
  return !s.empty() && s.size() < kPasteStart.size() && (kPasteStart.starts_with(s) || kPasteEnd.starts_with(s));
}

// CSI parameters: numbers separated by ';' (sub-parameters after ':' ignored,
// but for kitty's event type); -1 where a parameter is empty.
struct Csi {
  char marker = 0;  // '<', '=', '>' or '?' before the parameters
  bool intermediate = false;
  std::vector<long> params;
  long event = 1;  // kitty: the second parameter's sub-parameter, 1 press, 2 repeat, 3 release
  char final = 0;

  long at(std::size_t i, long fallback) const { return i < params.size() && params[i] >= 0 ? params[i] : fallback; }
};

Csi parse(const std::string& seq, std::size_t start) {
  Csi c;
  c.final = seq.back();
  std::size_t i = start;
  const std::size_t end = seq.size() - 1;
  if (i < end && (seq[i] == '<' || seq[i] == '=' || seq[i] == '>' || seq[i] == '?')) c.marker = seq[i++];
  long value = -1;
  bool sub = false;
  bool any = false;
  for (; i < end; ++i) {
    const char ch = seq[i];
    if (ch >= '0' && ch <= '9') {
      any = true;
      if (!sub && value < 100000) value = (value < 0 ? 0 : value * 10) + (ch - '0');
      if (sub && c.params.size() == 1) c.event = ch - '0';
    } else if (ch == ';') {
      c.params.push_back(value);
      value = -1;
      sub = false;
      any = true;
    } else if (ch == ':') {
      sub = true;
    } else if (ch >= 0x20 && ch <= 0x2F) {
      c.intermediate = true;
    } else {
      c.intermediate = true;  // a marker in the middle: not a form we read
    }
  }
  if (any) c.params.push_back(value);
  return c;
}

// The xterm modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8); caps
// and num lock (kitty's higher bits) are ignored.
struct Mods {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};
Mods mods(long m) {
  Mods r;
  if (m < 2) return r;
  const long bits = (m - 1) & 0x0F;
  r.shift = (bits & 1) != 0;
  r.alt = (bits & 2) != 0 || (bits & 8) != 0;
  r.ctrl = (bits & 4) != 0;
  return r;
}

// Keys named by the final byte of CSI 1;m X or SS3 X.
int letterKey(char f) {
  switch (f) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'E': return VK_CLEAR;  // keypad 5 without num lock
    case 'P': return VK_F1;
    case 'Q': return VK_F1 + 1;
    case 'R': return VK_F1 + 2;
    case 'S': return VK_F1 + 3;
    default: return 0;
  }
}

// Keys named by the number of CSI n ~ (xterm, vt220, rxvt, the Linux console).
int tildeKey(long n) {
  switch (n) {
    case 1: case 7: return VK_HOME;
    case 2: return VK_INSERT;
    case 3: return VK_DELETE;
    case 4: case 8: return VK_END;
    case 5: return VK_PRIOR;
    case 6: return VK_NEXT;
    case 11: case 12: case 13: case 14: case 15: return VK_F1 + static_cast<int>(n - 11);
    case 17: case 18: case 19: case 20: case 21: return VK_F6 + static_cast<int>(n - 17);
    case 23: case 24: return VK_F1 + 10 + static_cast<int>(n - 23);
    case 25: case 26: return VK_F13 + static_cast<int>(n - 25);
    case 28: case 29: return VK_F13 + 2 + static_cast<int>(n - 28);
    case 31: case 32: case 33: case 34: return VK_F13 + 4 + static_cast<int>(n - 31);
    default: return 0;
  }
}

// Application-mode keypad (SS3 X): the character it types and its key.
struct KeypadKey {
  char final;
  char ch;
  int vk;
};
constexpr KeypadKey kKeypad[] = {
    {'p', '0', VK_NUMPAD0},     {'q', '1', VK_NUMPAD0 + 1}, {'r', '2', VK_NUMPAD0 + 2}, {'s', '3', VK_NUMPAD0 + 3},
    {'t', '4', VK_NUMPAD0 + 4}, {'u', '5', VK_NUMPAD0 + 5}, {'v', '6', VK_NUMPAD0 + 6}, {'w', '7', VK_NUMPAD0 + 7},
    {'x', '8', VK_NUMPAD0 + 8}, {'y', '9', VK_NUMPAD0 + 9}, {'j', '*', VK_MULTIPLY},    {'k', '+', VK_ADD},
    {'l', ',', VK_SEPARATOR},   {'m', '-', VK_SUBTRACT},    {'n', '.', VK_DECIMAL},     {'o', '/', VK_DIVIDE},
    {'X', '=', 0},
};

// kitty's keypad code points (CSI code u), in the order 0-9 . / * - + Enter =.
constexpr long kKittyKeypad = 57399;
constexpr char kKittyKeypadChars[] = "0123456789./*-+\r=";

}  // namespace

TerminalInput::TerminalInput(std::vector<KnownKey> known) : known_(std::move(known)) {}

void TerminalInput::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (state_ == State::Ground && (!late_.empty()) && lateMarker(b)) continue;
    byte(b);
    if (altPrefix_ && state_ == State::Ground) settlePrefix();
  }
}

// ESC ESC and then a sequence: Alt with the key it names (rxvt's Alt+F4). When
// what followed was no key (a mouse report, a string), the first ESC was the Esc
// key.
void TerminalInput::settlePrefix() {
  altPrefix_ = false;
  if (paste_) return;
  const std::size_t at = std::min(prefixAt_, events_.size());
  if (at < events_.size() && events_[at].kind == InputEvent::Kind::Key) {
    for (std::size_t i = at; i < events_.size(); ++i) {
      if (events_[i].kind == InputEvent::Kind::Key) events_[i].alt = true;
    }
    return;
  }
  InputEvent esc;
  esc.kind = InputEvent::Kind::Key;
  esc.vk = VK_ESCAPE;
  events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(at), esc);
}

// After a paste marker's start timed out: bytes that go on with the marker are
// held until it is whole; any other byte lets them go as what they are.
bool TerminalInput::lateMarker(unsigned char b) {
  const std::string sofar = late_ + held_ + static_cast<char>(b);
  if (sofar == kPasteStart || sofar == kPasteEnd) {
    paste_ = sofar == kPasteStart;
    late_.clear();
    held_.clear();
    return true;
  }
  if (markerPrefix(sofar)) {
    held_ += static_cast<char>(b);
    return true;
  }
  const std::string replay = held_;
  late_.clear();
  held_.clear();
  for (const char c : replay) ground(static_cast<unsigned char>(c), false);
  return false;
}

bool TerminalInput::next(InputEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  return true;
}

int TerminalInput::waitMs() const {
  if (paste_) return kPasteQuietMs;
  switch (state_) {
    case State::Ground:
      return held_.empty() ? -1 : kSequenceWaitMs;
    case State::Esc:
    case State::Utf8:
      return kIntroducerWaitMs;
    case State::Csi:
      return rxvtShifted(seq_) ? kIntroducerWaitMs : kSequenceWaitMs;
    case State::Ss3:
      return kSequenceWaitMs;
    case State::String:
      return stringLength_ == 0 ? kIntroducerWaitMs : kSequenceWaitMs;
    default:
      return kSequenceWaitMs;
  }
}

void TerminalInput::expire() {
  const State s = state_;
  const std::string seq = seq_;
  const bool introducerOnly = (s == State::Csi || s == State::Ss3) ? seq.size() == 2
                              : s == State::String               ? stringLength_ == 0
                                                                 : false;
  reset();
  if (!held_.empty()) {  // what was held for a marker was typed after all
    const std::string replay = held_;
    late_.clear();
    held_.clear();
    for (const char c : replay) ground(static_cast<unsigned char>(c), false);
  }
  if (markerPrefix(seq)) late_ = seq;
  if (paste_) {  // a pasted ESC is not a key; a paste gone quiet has ended
    paste_ = false;
    altPrefix_ = false;
    return;
  }
  if (s == State::Esc) {
    if (altPrefix_) keyEvent(VK_ESCAPE, false, false, false);
    altPrefix_ = false;
    keyEvent(VK_ESCAPE, false, false, false);
  } else if (s == State::Utf8) {
    eighthBit(static_cast<unsigned char>(seq[0]));
  } else if (introducerOnly) {
    character(static_cast<unsigned char>(seq[1]), true);
  } else if (s == State::Csi && rxvtShifted(seq)) {
    seq_ = seq;
    finishCsi();
    reset();
  }
  if (altPrefix_) settlePrefix();
}

void TerminalInput::emit(const InputEvent& e) { events_.push_back(e); }

void TerminalInput::keyEvent(int vk, bool shift, bool ctrl, bool alt, char ch) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.vk = vk;
  e.shift = shift;
  e.ctrl = ctrl;
  e.alt = alt;
  e.ch = ch;
  emit(e);
}

bool TerminalInput::known(const std::string& bytes) {
  for (const KnownKey& k : known_) {
    if (k.bytes == bytes) {
      if (!paste_) keyEvent(k.vk, k.shift, false, false);
      return true;
    }
  }
  return false;
}

void TerminalInput::byte(unsigned char b) {
  switch (state_) {
    case State::Ground:
      if (b == kEsc) {
        state_ = State::Esc;
        seq_.assign(1, static_cast<char>(b));
      } else if (b >= 0x80) {
        high(b);
      } else {
        ground(b, false);
      }
      return;

    case State::Utf8:
      utf8(b);
      return;

    case State::Esc:
      escape(b);
      return;

    case State::Csi:
      if (b == kEsc) {  // a new sequence cuts this one off
        if (rxvtShifted(seq_)) finishCsi();
        reset();
        byte(b);
      } else if (b == 0x18 || b == 0x1A) {  // CAN, SUB
        reset();
      } else if (b < 0x20) {
        // C0 controls inside a sequence are not keys
      } else if (b <= 0x3F) {
        if (seq_.size() < kMaxSequence) {
          seq_.push_back(static_cast<char>(b));
        } else {
          overflow_ = true;
        }
      } else if (b <= 0x7E) {
        seq_.push_back(static_cast<char>(b));
        if (seq_.size() == 3 && b == '[') {
          state_ = State::LinuxKey;  // the Linux console's F1-F5: ESC [ [ A-E
        } else if (seq_.size() == 3 && b == 'M' && !known(seq_)) {
          state_ = State::X10Mouse;  // three raw bytes follow
        } else if (seq_.size() == 3 && b == 'M') {
          reset();
        } else {
          finishCsi();
          reset();
        }
      } else {
        reset();  // not part of any sequence: both dropped
      }
      return;

    case State::Ss3:
      if (b == kEsc) {
        reset();
        byte(b);
      } else if ((b >= '0' && b <= '9') || b == ';') {
        if (seq_.size() < kMaxSequence) {
          seq_.push_back(static_cast<char>(b));
        } else {
          overflow_ = true;
        }
      } else if (b >= 0x40 && b <= 0x7E) {
        seq_.push_back(static_cast<char>(b));
        finishSs3();
        reset();
      } else {
        reset();
      }
      return;

    case State::String:
      ++stringLength_;
      if ((b == 0x07 && osc_) || (b == 0x9C && c1String_)) {
        reset();
      } else if (b == kEsc) {
        state_ = State::StringEsc;
      } else if (b == 0x18 || b == 0x1A) {
        reset();
      }
      return;

    case State::StringEsc:
      reset();
      if (b != '\\') {  // ESC ends the string and starts a sequence of its own
        state_ = State::Esc;
        seq_.assign(1, static_cast<char>(kEsc));
        escape(b);
      }
      return;

    case State::X10Mouse:
      seq_.push_back(static_cast<char>(b));
      if (seq_.size() == 6) {
        mouse(static_cast<unsigned char>(seq_[3]) - 32, static_cast<unsigned char>(seq_[4]) - 33,
              static_cast<unsigned char>(seq_[5]) - 33, false);
        reset();
      }
      return;

    case State::LinuxKey:
      seq_.push_back(static_cast<char>(b));
      if (!known(seq_) && !paste_ && b >= 'A' && b <= 'E') keyEvent(VK_F1 + (b - 'A'), false, false, false);
      reset();
      return;
  }
}

void TerminalInput::escape(unsigned char b) {
  if (b == kEsc) {  // Esc, or Alt with the sequence that follows: neither is lost
    if (altPrefix_ && !paste_) keyEvent(VK_ESCAPE, false, false, false);
    altPrefix_ = true;
    prefixAt_ = events_.size();
    return;
  }
  seq_.push_back(static_cast<char>(b));
  switch (b) {
    case '[':
      state_ = State::Csi;
      return;
    case 'O':
      state_ = State::Ss3;
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      state_ = State::String;
      osc_ = b == ']';
      c1String_ = false;
      stringLength_ = 0;
      return;
    default:
      break;
  }
  const std::string seq = seq_;
  reset();
  if (altPrefix_) {  // ESC ESC and a character: Esc, then Alt with it
    altPrefix_ = false;
    if (!paste_) keyEvent(VK_ESCAPE, false, false, false);
  }
  if (known(seq)) return;
  ground(b, true);
}

// A byte with the eighth bit set outside any sequence: a UTF-8 character's
// first byte, a C1 control, or a raw eighth-bit Meta character.
void TerminalInput::high(unsigned char b) {
  if (b >= 0xC2 && b <= 0xF4) {
    state_ = State::Utf8;
    seq_.assign(1, static_cast<char>(b));
  } else if (b <= 0x9F) {
    c1(b);
  } else {
    eighthBit(b);
  }
}

void TerminalInput::utf8(unsigned char b) {
  const auto lead = static_cast<unsigned char>(seq_[0]);
  if ((b & 0xC0) != 0x80) {  // not UTF-8 after all: the lead byte was a character of its own
    reset();
    eighthBit(lead);
    byte(b);
    return;
  }
  seq_.push_back(static_cast<char>(b));
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (seq_.size() < length) return;
  unsigned code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(seq_[i]) & 0x3F);
  reset();
  if (code >= 0x80 && code <= 0x9F) {
    c1(code);
  } else if (code >= 0xA0 && code <= 0xFF) {
    eighthBit(code);
  }
  // other characters: typed text is plain ASCII
}

// The 8-bit form of ESC [, ESC O and the string introducers; other C1 controls
// are dropped.
void TerminalInput::c1(unsigned code) {
  seq_.assign(1, static_cast<char>(kEsc));
  switch (code) {
    case 0x9B: seq_ += '['; state_ = State::Csi; return;
    case 0x8F: seq_ += 'O'; state_ = State::Ss3; return;
    case 0x90: case 0x98: case 0x9D: case 0x9E: case 0x9F:
      seq_ += static_cast<char>(code - 0x40);
      state_ = State::String;
      osc_ = code == 0x9D;
      c1String_ = true;
      stringLength_ = 0;
      return;
    default:
      seq_.clear();
      return;
  }
}

// Meta as the eighth bit: Alt with the character below it.
void TerminalInput::eighthBit(unsigned code) {
  if (paste_) return;  // pasted text is plain ASCII
  if (code >= 0xA0 && code <= 0xFF) character(static_cast<unsigned char>(code - 0x80), true);
}

void TerminalInput::ground(unsigned char b, bool alt) {
  if (paste_) {  // pasted: printable characters only, as text
    if (b >= 0x20 && b <= 0x7E) {
      InputEvent e;
      e.kind = InputEvent::Kind::Text;
      e.ch = static_cast<char>(b);
      emit(e);
    }
    return;
  }
  if (!alt && b < 0x20 && known(std::string(1, static_cast<char>(b)))) return;
  if (!alt && b == 0x7F && known(std::string(1, '\x7f'))) return;
  character(b, alt);
}

// A byte outside any sequence: a typed character, a control key, or Alt with one.
void TerminalInput::character(unsigned char c, bool alt) {
  if (c == 3 && !alt) {
    InputEvent e;
    e.kind = InputEvent::Kind::Interrupt;
    emit(e);
    return;
  }
  int vk = 0;
  bool ctrl = false;
  if (c == 9) vk = VK_TAB;
  if (c == 13 || c == 10) vk = VK_RETURN;
  if (c == 127 || c == 8) vk = VK_BACK;
  if (vk == 0 && c >= 1 && c <= 26) {
    vk = 'A' + c - 1;
    ctrl = true;
  }
  if (vk != 0) {
    keyEvent(vk, false, ctrl, alt);
    return;
  }
  if (c < 0x20 || c > 0x7E) return;  // texts are 8-bit and typed text is plain ASCII
  const char ch = static_cast<char>(c);
  vk = std::isalnum(c) ? std::toupper(c) : ch == ' ' ? VK_SPACE : 0;
  keyEvent(vk, std::isupper(c) != 0, false, alt, alt ? static_cast<char>(std::tolower(c)) : ch);
}

// A named key with an xterm modifier parameter.
void TerminalInput::modified(int vk, int modifier) {
  const Mods m = mods(modifier);
  keyEvent(vk, m.shift, m.ctrl, m.alt);
}

// A key given by its character code (CSI 27;m;code ~, CSI code;m u).
void TerminalInput::codeKey(long code, int modifier) {
  const Mods m = mods(modifier);
  if (code >= kKittyKeypad && code < kKittyKeypad + 17) {
    const char ch = kKittyKeypadChars[code - kKittyKeypad];
    if (ch == '\r') {
      keyEvent(VK_RETURN, m.shift, m.ctrl, m.alt);
    } else {
      const int vk = ch >= '0' && ch <= '9' ? VK_NUMPAD0 + (ch - '0') : 0;
      keyEvent(vk, false, false, false, ch);
    }
    return;
  }
  switch (code) {
    case 9: keyEvent(VK_TAB, m.shift, m.ctrl, m.alt); return;
    case 13: keyEvent(VK_RETURN, m.shift, m.ctrl, m.alt); return;
    case 27: keyEvent(VK_ESCAPE, m.shift, m.ctrl, m.alt); return;
    case 8: case 127: keyEvent(VK_BACK, m.shift, m.ctrl, m.alt); return;
    default: break;
  }
  if (code < 0x20 || code > 0x7E) return;
  const auto c = static_cast<unsigned char>(code);
  if (m.ctrl) {
    if (std::isalpha(c) == 0) return;
    if (std::tolower(c) == 'c' && !m.alt && !m.shift) {
      InputEvent e;
      e.kind = InputEvent::Kind::Interrupt;
      emit(e);
      return;
    }
    keyEvent(std::toupper(c), m.shift, true, m.alt);
    return;
  }
  const int vk = std::isalnum(c) ? std::toupper(c) : c == ' ' ? VK_SPACE : 0;
  const char ch = m.alt ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
  keyEvent(vk, m.shift || std::isupper(c) != 0, false, m.alt, ch);
}

// A report's button code: the low two bits name the button (3: a release, in the
// reports that do not say which), 4, 8 and 16 are Shift, Alt and Ctrl, 32 a
// move, 64 the wheel (its up and down as buttons 0 and 1), 128 the extra buttons.
void TerminalInput::mouse(int code, int x, int y, bool released) {
  if (paste_ || code < 0 || (code & 128) != 0 || x < 0 || y < 0) return;
  using Button = InputEvent::Button;
  constexpr Button kButtons[] = {Button::Left, Button::Middle, Button::Right};
  const int button = code & 3;
  InputEvent e;
  e.x = x;
  e.y = y;
  e.shift = (code & 4) != 0;
  e.alt = (code & 8) != 0;
  e.ctrl = (code & 16) != 0;
  if ((code & 64) != 0) {
    if (released || (code & 32) != 0 || button > 1) return;  // sideways wheels
    e.kind = InputEvent::Kind::Wheel;
    e.wheel = button == 0 ? 1 : -1;
  } else if ((code & 32) != 0) {
    e.kind = InputEvent::Kind::MouseMove;
    e.button = button == 3 ? pressed_ : kButtons[button];
  } else if (released || button == 3) {
    e.kind = InputEvent::Kind::MouseUp;
    e.button = button == 3 ? pressed_ : kButtons[button];
  } else {
    e.kind = InputEvent::Kind::MouseDown;
    e.button = pressed_ = kButtons[button];
  }
  emit(e);
}

void TerminalInput::finishCsi() {
  if (overflow_) return;
  const Csi c = parse(seq_, 2);
  if (c.marker == 0 && !c.intermediate && c.final == '~') {  // the paste markers work inside a paste too
    if (c.at(0, 0) == 200) {
      paste_ = true;
      return;
    }
    if (c.at(0, 0) == 201) {
      paste_ = false;
      return;
    }
  }
  if (paste_) return;
  if (c.marker == 0 && known(seq_)) return;
  if (c.intermediate) return;
  if (c.marker == '<') {  // SGR mouse: CSI < b ; x ; y M (press) or m (release)
    if ((c.final == 'M' || c.final == 'm') && c.params.size() == 3) {
      mouse(static_cast<int>(c.at(0, 0)), static_cast<int>(c.at(1, 0) - 1), static_cast<int>(c.at(2, 0) - 1), c.final == 'm');
    }
    return;
  }
  if (c.marker != 0) return;  // device attributes, modes and other reports
  if (c.event == 3) return;   // kitty: a key let go
  const long p0 = c.at(0, -1);
  const int modifier = static_cast<int>(c.at(1, 1));
  switch (c.final) {
    case '~':
    case '$':
    case '^':
    case '@':
      if (p0 == 27 && c.final == '~' && c.params.size() >= 3) {
        codeKey(c.at(2, 0), modifier);
      } else if (const int vk = tildeKey(p0); vk != 0 && c.params.size() <= 2) {
        // rxvt marks Shift with $, Ctrl with ^, both with @ in place of ~
        Mods m = mods(modifier);
        m.shift = m.shift || c.final == '$' || c.final == '@';
        m.ctrl = m.ctrl || c.final == '^' || c.final == '@';
        keyEvent(vk, m.shift, m.ctrl, m.alt);
      }
      return;
    case 'u':
      if (p0 >= 0) codeKey(p0, modifier);
      return;
    case 'M':  // urxvt: CSI b ; x ; y M
      if (c.params.size() == 3) mouse(static_cast<int>(c.at(0, 0) - 32), static_cast<int>(c.at(1, 0) - 1), static_cast<int>(c.at(2, 0) - 1), false);
      return;
    case 't':  // xterm's in-band size report: CSI 48 ; rows ; columns ; ... t
      if (p0 == 48 && c.params.size() >= 3 && c.at(1, 0) > 0 && c.at(2, 0) > 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.height = static_cast<int>(std::min(c.at(1, 0), 100000L));
        e.width = static_cast<int>(std::min(c.at(2, 0), 100000L));
        emit(e);
      }
      return;
    case 'Z':  // Shift+Tab
      if (c.params.size() <= 2 && (p0 == -1 || p0 == 1)) {
        const Mods m = mods(modifier);
        keyEvent(VK_TAB, true, m.ctrl, m.alt);
      }
      return;
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift with a cursor key
      if (c.params.empty()) keyEvent(letterKey(static_cast<char>(c.final - 'a' + 'A')), true, false, false);
      return;
    default:
      break;
  }
  const int vk = letterKey(c.final);
  if (vk == 0 || c.params.size() > 2 || (p0 != -1 && p0 != 1)) return;
  // CSI row ; column R answers a cursor-position request; CSI 1 ; m R with a
  // modifier is F3. Nothing here asks for the cursor, so only the second is read.
  if (c.final == 'R' && c.params.size() == 2 && modifier < 2) return;
  modified(vk, modifier);
}

void TerminalInput::finishSs3() {
  if (overflow_ || paste_) return;
  if (known(seq_)) return;
  const char f = seq_.back();
  // A modifier may come as ESC O 5 A or ESC O 1 ; 5 A: the last number counts.
  int modifier = 1;
  int value = -1;
  for (std::size_t i = 2; i + 1 < seq_.size(); ++i) {
    if (seq_[i] == ';') {
      value = -1;
    } else if (value < 1000) {
      value = (value < 0 ? 0 : value * 10) + (seq_[i] - '0');
    }
  }
  if (value >= 0) modifier = value;
  for (const KeypadKey& k : kKeypad) {
    if (k.final == f) {
      keyEvent(k.vk, false, false, false, k.ch);
      return;
    }
  }
  if (f == 'M') {
    modified(VK_RETURN, modifier);
    return;
  }
  if (f == 'I') {
    modified(VK_TAB, modifier);
    return;
  }
  if (f >= 'a' && f <= 'd') {  // rxvt: Ctrl with a cursor key
    keyEvent(letterKey(static_cast<char>(f - 'a' + 'A')), false, true, false);
    return;
  }
  if (const int vk = letterKey(f); vk != 0) modified(vk, modifier);
}

}  // namespace platform
