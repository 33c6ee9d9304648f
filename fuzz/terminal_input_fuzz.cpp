// SPDX-License-Identifier: MIT
// The terminal input decoder, fed what a terminal (or anything on the other end
// of one) might send, in pieces of any size.
//
// Two kinds of run, by the first byte:
//  - raw bytes: no crash, no hang, and every character that comes out is
//    printable ASCII;
//  - a stream built of text and whole escape sequences of every kind (CSI, also
//    as 8-bit C1, SS3, OSC, DCS, APC, PM, SOS, mouse reports, pastes, ESC before
//    any of them): the characters that come
//    out are exactly the text, so no byte of a sequence ever became typed text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/terminal/terminal_input.h"
#include "platform/windowing/windows.h"

namespace {

using platform::InputEvent;

// The characters typed (keys with a character and no Ctrl or Alt) or pasted.
std::string drain(platform::TerminalInput& in) {
  std::string typed;
  InputEvent e;
  while (in.next(e)) {
    const bool text = e.kind == InputEvent::Kind::Text;
    const bool key = e.kind == InputEvent::Kind::Key && e.ch != 0;
    if ((text || key) && (e.ch < 0x20 || e.ch > 0x7E)) std::abort();
    if (text || (key && !e.ctrl && !e.alt)) typed += e.ch;
  }
  return typed;
}

// Sequences as terminfo entries name them, some clashing with the built-in rules
// (ansi's F1 is a bare X10 mouse introducer, the Linux console's F1 ESC [ [ A).
const std::vector<platform::KnownKey> kKnown = {
    {"\x1b[M", VK_F1, false}, {"\x1b[[A", VK_F1, false}, {"\x1b\t", VK_TAB, true},
    {"\x1bOD", VK_LEFT, false}, {"\x7f", VK_BACK, false}, {"\x1b[1~", VK_HOME, false},
};

void raw(FuzzInput& in, const uint8_t* data, std::size_t size) {
  platform::TerminalInput decoder(data[0] % 4 == 0 ? kKnown : std::vector<platform::KnownKey>{});
  std::size_t pos = 1;
  while (pos < size) {
    const std::size_t n = 1 + in.byte() % 32;
    const std::size_t take = n < size - pos ? n : size - pos;
    decoder.feed(std::string(reinterpret_cast<const char*>(data) + pos, take));
    pos += take;
    if (in.byte() % 4 == 0 && decoder.waitMs() >= 0) decoder.expire();
    drain(decoder);
  }
}

char from(FuzzInput& in, char lo, char hi) { return static_cast<char>(lo + in.byte() % (hi - lo + 1)); }

// A CSI final byte that ends the sequence by itself: not '[' or 'M' right after
// the introducer (the Linux console's keys and X10 mouse reports take more bytes).
char csiFinal(FuzzInput& in, bool emptyBody) {
  for (;;) {
    const char f = from(in, 0x40, 0x7E);
    if (emptyBody && (f == '[' || f == 'M')) continue;
    if (f == 'u') continue;  // a key given by its character code types that character
    return f;
  }
}

std::string sequence(FuzzInput& in) {
  std::string s = "\x1b";
  switch (in.byte() % 9) {
    case 7: {  // ESC before a sequence: Alt with its key
      const std::string inner = sequence(in);
      return inner[0] == '\x1b' ? "\x1b" + inner : inner;
    }
    case 8:  // CSI as the 8-bit C1 control
      s = "\x9b";
      [[fallthrough]];
    case 0: {  // CSI
      if (s == "\x1b") s += '[';
      std::string body;
      const int n = in.byte() % 12;
      for (int i = 0; i < n; ++i) body += from(in, 0x20, 0x3F);
      const char f = csiFinal(in, body.empty());
      if (f == '~') body.insert(0, "3");  // never CSI 27;m;code~, which types its character too
      s += body;
      s += f;
      return s;
    }
    case 1: {  // SS3, with a modifier sometimes; not the keypad, whose keys type digits
      s += 'O';
      if (in.byte() % 2 == 0) s += from(in, '1', '8');
      char f = from(in, 0x40, 0x7E);
      if ((f >= 'j' && f <= 'y') || f == 'X') f = 'A';
      s += f;
      return s;
    }
    case 2:
    case 3: {  // OSC (BEL or ST), DCS, APC, PM, SOS (ST)
      const char kinds[] = "]P_^X";
      const char kind = kinds[in.byte() % 5];
      s += kind;
      const int n = in.byte() % 40;
      for (int i = 0; i < n; ++i) s += from(in, 0x20, 0x7E);
      s += kind == ']' && in.byte() % 2 == 0 ? "\x07" : "\x1b\\";
      return s;
    }
    case 4:  // SGR mouse
      return s + "[<" + std::to_string(in.byte()) + ";" + std::to_string(in.byte()) + ";" +
             std::to_string(in.byte()) + (in.byte() % 2 == 0 ? "M" : "m");
    case 5: {  // X10 mouse
      s += "[M";
      for (int i = 0; i < 3; ++i) s += static_cast<char>(32 + in.byte() % 224);
      return s;
    }
    default:  // a key with a control byte
      return std::string(1, "\t\r\x7f\x08\x01"[in.byte() % 5]);
  }
}

void structured(FuzzInput& in) {
  std::string stream;
  std::string text;
  for (int token = 0; token < 64; ++token) {
    const uint8_t kind = in.byte();
    if (kind % 3 == 0) {
      const int n = 1 + in.byte() % 8;
      for (int i = 0; i < n; ++i) {
        const char c = from(in, 0x20, 0x7E);
        stream += c;
        text += c;
      }
    } else if (kind % 11 == 1) {  // a paste of text with sequences and controls in it
      stream += "\x1b[200~";
      const int n = in.byte() % 8;
      for (int i = 0; i < n; ++i) {
        if (in.byte() % 2 == 0) {
          const char c = from(in, 0x20, 0x7E);
          stream += c;
          text += c;
        } else {
          stream += sequence(in);
        }
      }
      stream += "\x1b[201~";
    } else {
      stream += sequence(in);
    }
  }

  platform::TerminalInput decoder;
  std::string typed;
  std::size_t pos = 0;
  while (pos < stream.size()) {
    const std::size_t n = 1 + in.byte() % 16;
    decoder.feed(stream.substr(pos, n));
    pos += n;
    typed += drain(decoder);
  }
  // A paste marker may appear by chance inside a generated CSI ("200~"): text
  // after it is pasted, which is still the same text.
  if (typed != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  FuzzInput in(data, size);
  if (in.byte() % 2 == 0) {
    raw(in, data, size);
  } else {
    structured(in);
  }
  return 0;
}
