// SPDX-License-Identifier: MIT
// Terminal input: the bytes a terminal sends, turned into key, mouse, paste and
// resize events.
//
// Every escape sequence is read whole by its grammar (CSI, SS3, OSC, DCS, SOS,
// PM, APC), mapped when it is a key or a mouse report and dropped otherwise, so
// that no byte of one ever becomes typed text; the 8-bit C1 introducers (CSI as
// 0x9B, raw or UTF-8-encoded) start the same sequences. xterm modifier
// parameters work on every cursor, function and editing key whatever the
// terminal type; ESC followed by a key, or by a key's sequence, is Alt with that
// key, and so is a character with its eighth bit set (xterm's Meta, raw or
// UTF-8-encoded: "ä" is Alt+d); kitty's key releases are ignored; keypad keys in
// application mode give their digits and operators. Text between the bracketed-paste markers comes out as
// Kind::Text events (printable ASCII only), never as keys. A marker is read
// whatever the pauses inside it: a sequence in a paste waits as long as the paste
// may, and the rest of a marker that comes after its start has timed out still
// counts. A paste that goes quiet for pasteQuietMs without its end marker ends. Mouse reports (SGR,
// urxvt, X10) become presses, moves, releases and wheel steps, in cells from 0.
//
// Pure: no terminal, no clock. The caller feeds bytes, takes events, and when an
// unfinished sequence has waited waitMs() without more bytes, calls expire().
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windowing/screen.h"

namespace platform {

// A key sequence the terminal's description names; it wins over the built-in
// rules for exactly these bytes.
struct KnownKey {
  std::string bytes;
  int vk = 0;
  bool shift = false;
};

class TerminalInput {
 public:
  explicit TerminalInput(std::vector<KnownKey> known = {});

  void feed(std::string_view bytes);
  // The oldest decoded event not yet taken.
  bool next(InputEvent& out);
  bool hasEvents() const { return !events_.empty(); }

  // How long an unfinished sequence (or a paste) may wait for its next byte, in
  // milliseconds; -1 when nothing is unfinished.
  int waitMs() const;
  // Its wait is over: a lone ESC is the Esc key, ESC with an introducer alone is
  // Alt with that character, anything longer is dropped; a paste ends.
  void expire();

  static constexpr int kPasteQuietMs = 1000;

  bool inPaste() const { return paste_; }

 private:
  enum class State { Ground, Esc, Csi, Ss3, String, StringEsc, X10Mouse, LinuxKey, Utf8 };

  void byte(unsigned char b);
  void ground(unsigned char b, bool alt);
  void escape(unsigned char b);
  void high(unsigned char b);
  void utf8(unsigned char b);
  void c1(unsigned code);
  void eighthBit(unsigned code);
  void settlePrefix();
  bool lateMarker(unsigned char b);
  void finishCsi();
  void finishSs3();
  bool known(const std::string& bytes);
  void emit(const InputEvent& e);
  void keyEvent(int vk, bool shift, bool ctrl, bool alt, char ch = 0);
  void character(unsigned char c, bool alt);
  void modified(int vk, int modifier);
  void codeKey(long code, int modifier);
  void mouse(int code, int x, int y, bool released);
  void reset() {
    state_ = State::Ground;
    seq_.clear();
    overflow_ = false;
  }

  std::vector<KnownKey> known_;
  std::deque<InputEvent> events_;
  State state_ = State::Ground;
  std::string seq_;       // the sequence so far (bounded)
  bool overflow_ = false;  // it grew past the bound: dropped when it ends
  bool osc_ = false;       // the string is an OSC (BEL ends it too)
  std::size_t stringLength_ = 0;
  bool c1String_ = false;  // the string began with an 8-bit introducer: 0x9C ends it too
  bool paste_ = false;
  bool altPrefix_ = false;     // ESC ESC: the sequence that follows is Alt with its key
  std::size_t prefixAt_ = 0;   // where that sequence's events begin
  std::string late_;           // a paste marker's start that timed out,
  std::string held_;           // and the bytes after it that may finish it
  InputEvent::Button pressed_ = InputEvent::Button::Left;  // what a release that names no button ends
};

}  // namespace platform
