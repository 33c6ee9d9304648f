// SPDX-License-Identifier: MIT
// The selections' protocol as the X11 conventions for clients lay it down
// (ICCCM, section 2): its connection is the serving thread's alone; the
// window's thread only hands over texts to own and asks for pastes. One
// file: owning and pasting share that thread's state and its event loop.
#include "platform/desktop/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/windowing/utf8.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A paste whose owner sends nothing for this long ends empty.
constexpr auto kQuiet = std::chrono::seconds(1);
// An owner's increments wait this long for the requestor to take each.
constexpr auto kPatience = std::chrono::seconds(5);
// No more of a paste is kept than this.
constexpr std::size_t kMaxPaste = 64u << 20;

std::string latin1ToUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (const char c : in) appendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::string utf8ToLatin1(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size();) {
    const char32_t c = decodeUtf8(in, i);
    out += c < 0x100 ? static_cast<char>(c) : '?';
  }
  return out;
}

}  // namespace

struct X11Clipboard::Impl {
  Display* d = nullptr;
  Window w = None;
  int wake[2] = {-1, -1};
  std::thread server;

  Atom clipboard = None, targets = None, timestamp = None, incr = None, utf8 = None, text = None;
  Atom plainUtf8 = None, plain = None, multiple = None, atomPair = None, landing = None, clock = None;
  std::size_t chunk = 0;  // the most one request carries

  // Shared with the window's thread, under `mu`.
  std::mutex mu;
  std::condition_variable answered;
  bool stopping = false;
  struct Owned {
    std::string utf8;
    bool wanted = false;  // to be owned, by the serving thread
    bool ours = false;
    Time since = CurrentTime;
  } owned[2];
  struct Paste {
    bool asked = false;
    bool done = false;
    Selection which = Selection::Clipboard;
    std::string result;
  } paste;

  // The serving thread's own.
  struct Incoming {
    bool active = false;
    bool increments = false;
    Atom target = None;
    Atom type = None;
    std::string data;
    Clock::time_point deadline;
  } in;
  struct Outgoing {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
    std::string data;
    std::size_t sent = 0;
    bool finished = false;  // the closing empty piece went out
    Clock::time_point deadline;
  };
  std::vector<Outgoing> out;

  Atom atomOf(Selection s) const { return s == Selection::Primary ? XA_PRIMARY : clipboard; }
  Owned* ownedFor(Atom selection) {
    if (selection == XA_PRIMARY) return &owned[1];
    if (selection == clipboard) return &owned[0];
    return nullptr;
  }
  static int slot(Selection s) { return s == Selection::Primary ? 1 : 0; }

  void poke() const {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = write(wake[1], &c, 1);
  }

  // A server time for owning a selection: that of an empty change to a
  // property of our own window.
  Time now() {
    XChangeProperty(d, w, clock, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent ev;
    XIfEvent(
        d, &ev,
        [](Display*, XEvent* e, XPointer arg) -> Bool {
          const auto* self = reinterpret_cast<const Impl*>(arg);
          return e->type == PropertyNotify && e->xproperty.window == self->w && e->xproperty.atom == self->clock;
        },
        reinterpret_cast<XPointer>(this));
    return ev.xproperty.time;
  }

  // The whole of a property of ours, deleted once read; false when it is not there.
  bool take(Atom property, Atom& type, std::string& bytes) {
    bytes.clear();
    long offset = 0;
    for (;;) {
      Atom actual = None;
      int format = 0;
      unsigned long items = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      const long want = 1 << 20;  // in 32-bit units
      if (XGetWindowProperty(d, w, property, offset, want, False, AnyPropertyType, &actual, &format, &items, &after,
                             &data) != Success) {
        return false;
      }
      if (actual == None) {
        if (data != nullptr) XFree(data);
        return false;
      }
      type = actual;
      const std::size_t size = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
      if (bytes.size() < kMaxPaste) bytes.append(reinterpret_cast<const char*>(data), items * size);
      XFree(data);
      offset += static_cast<long>(items * static_cast<unsigned long>(format / 8) / 4);
      if (after == 0) break;
    }
    XDeleteProperty(d, w, property);
    return true;
  }

  void finishPaste(std::string result) {
    in = Incoming{};
    const std::lock_guard<std::mutex> lock(mu);
    paste.result = std::move(result);
    paste.done = true;
    answered.notify_all();
  }
  void finishPaste() {
    std::string result = in.type == XA_STRING ? latin1ToUtf8(in.data) : std::move(in.data);
    finishPaste(std::move(result));
  }
  void givenUp() { finishPaste(std::string()); }

  void convert(Atom selection, Atom target) {
    in.active = true;
    in.target = target;
    in.deadline = Clock::now() + kQuiet;
    XDeleteProperty(d, w, landing);
    XConvertSelection(d, selection, target, landing, w, CurrentTime);
  }

  void startPaste(Selection which) {
    const Atom selection = atomOf(which);
    if (XGetSelectionOwner(d, selection) == None) {
      finishPaste(std::string());
      return;
    }
    convert(selection, utf8);
  }

  void converted(const XSelectionEvent& e) {
    if (!in.active || e.requestor != w) return;
    if (e.property == None) {
      // An owner of older ways may have Latin-1 only.
      if (in.target == utf8) {
        convert(e.selection, XA_STRING);
      } else {
        finishPaste(std::string());
      }
      return;
    }
    Atom type = None;
    std::string bytes;
    if (!take(e.property, type, bytes)) {
      finishPaste(std::string());
      return;
    }
    if (type == incr) {
      // Deleting the property asked for the first piece.
      in.increments = true;
      in.deadline = Clock::now() + kQuiet;
      return;
    }
    in.type = type;
    in.data = std::move(bytes);
    finishPaste();
  }

  void piece(const XPropertyEvent& e) {
    if (!in.active || !in.increments || e.window != w || e.atom != landing || e.state != PropertyNewValue) return;
    Atom type = None;
    std::string bytes;
    if (!take(landing, type, bytes)) return;
    in.deadline = Clock::now() + kQuiet;
    in.type = type;
    if (bytes.empty()) {
      finishPaste();
      return;
    }
    if (in.data.size() < kMaxPaste) in.data.append(bytes, 0, std::min(bytes.size(), kMaxPaste - in.data.size()));
  }

  void own(Selection which) {
    Owned& o = owned[slot(which)];
    const Time t = now();
    XSetSelectionOwner(d, atomOf(which), w, t);
    const bool got = XGetSelectionOwner(d, atomOf(which)) == w;
    const std::lock_guard<std::mutex> lock(mu);
    o.ours = got;
    o.since = t;
  }

  // What the selection is offered as, and the text in that form.
  bool render(Atom target, const std::string& utf8Text, Atom& type, std::string& bytes) const {
    if (target == utf8 || target == plainUtf8 || target == text) {
      type = target == plainUtf8 ? plainUtf8 : utf8;
      bytes = utf8Text;
      return true;
    }
    if (target == XA_STRING || target == plain) {
      type = target;
      bytes = utf8ToLatin1(utf8Text);
      return true;
    }
    return false;
  }

  // Puts the selection as `target` into the requestor's `property`; false
  // when it cannot be had as that.
  bool answer(Window requestor, Atom target, Atom property, const std::string& utf8Text, Time since) {
    Atom type = None;
    std::string bytes;
    if (target == targets) {
      const Atom offered[] = {targets, timestamp, multiple, utf8, XA_STRING, text, plainUtf8, plain};
      XChangeProperty(d, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), sizeof offered / sizeof offered[0]);
    } else if (target == timestamp) {
      const long t = static_cast<long>(since);
      XChangeProperty(d, requestor, property, XA_INTEGER, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&t),
                      1);
    } else if (!render(target, utf8Text, type, bytes)) {
      return false;
    } else if (bytes.size() > chunk) {
      // Too large for one request: its size now, the text in pieces as the
      // requestor deletes each.
      XSelectInput(d, requestor, PropertyChangeMask);
      const long size = static_cast<long>(bytes.size());
      XChangeProperty(d, requestor, property, incr, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
      out.push_back(Outgoing{requestor, property, type, std::move(bytes), 0, false, Clock::now() + kPatience});
    } else {
      XChangeProperty(d, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    return true;
  }

  // MULTIPLE: the requestor's property holds (target, property) pairs; each
  // is answered, and a target that cannot be had becomes None.
  bool answerEach(Window requestor, Atom pairs, const std::string& utf8Text, Time since) {
    Atom actual = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, requestor, pairs, 0, 1 << 16, False, atomPair, &actual, &format, &items, &after, &data) !=
            Success ||
        data == nullptr) {
      return false;
    }
    std::vector<Atom> asked(reinterpret_cast<const Atom*>(data), reinterpret_cast<const Atom*>(data) + items);
    XFree(data);
    if (actual != atomPair || format != 32) return false;
    for (std::size_t i = 0; i + 1 < asked.size(); i += 2) {
      if (asked[i] == multiple || !answer(requestor, asked[i], asked[i + 1], utf8Text, since)) asked[i] = None;
    }
    XChangeProperty(d, requestor, pairs, atomPair, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(asked.data()),
                    static_cast<int>(asked.size()));
    return true;
  }

  void request(const XSelectionRequestEvent& r) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = d;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    reply.property = None;
    const Atom property = r.property != None ? r.property : r.target;  // as obsolete requestors ask
    Owned* o = ownedFor(r.selection);
    std::string utf8Text;
    bool ours = false;
    Time since = CurrentTime;
    if (o != nullptr) {
      const std::lock_guard<std::mutex> lock(mu);
      ours = o->ours;
      utf8Text = o->utf8;
      since = o->since;
    }
    // Refused when not ours (any more, or yet).
    if (ours && r.owner == w && (r.time == CurrentTime || r.time >= since)) {
      const bool done = r.target == multiple ? r.property != None && answerEach(r.requestor, r.property, utf8Text, since)
                                             : answer(r.requestor, r.target, property, utf8Text, since);
      if (done) reply.property = property;
    }
    XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  }

  void taken(const XPropertyEvent& e) {
    if (e.state != PropertyDelete) return;
    for (auto it = out.begin(); it != out.end(); ++it) {
      if (it->requestor != e.window || it->property != e.atom) continue;
      if (it->finished) {
        XSelectInput(d, it->requestor, NoEventMask);
        out.erase(it);
        return;
      }
      const std::size_t n = std::min(chunk, it->data.size() - it->sent);
      XChangeProperty(d, it->requestor, it->property, it->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(it->data.data() + it->sent), static_cast<int>(n));
      it->sent += n;
      it->finished = n == 0;
      it->deadline = Clock::now() + kPatience;
      return;
    }
  }

  void handle(XEvent& ev) {
    switch (ev.type) {
      case SelectionRequest:
        request(ev.xselectionrequest);
        break;
      case SelectionClear:
        if (Owned* o = ownedFor(ev.xselectionclear.selection)) {
          const std::lock_guard<std::mutex> lock(mu);
          if (ev.xselectionclear.time == CurrentTime || ev.xselectionclear.time >= o->since) o->ours = false;
        }
        break;
      case SelectionNotify:
        converted(ev.xselection);
        break;
      case PropertyNotify:
        if (ev.xproperty.window == w) {
          piece(ev.xproperty);
        } else {
          taken(ev.xproperty);
        }
        break;
      default:
        break;
    }
  }

  // Milliseconds to the next deadline, -1: none.
  int untilDeadline() {
    const auto now = Clock::now();
    auto next = Clock::time_point::max();
    if (in.active) next = in.deadline;
    for (const Outgoing& o : out) next = std::min(next, o.deadline);
    if (next == Clock::time_point::max()) return -1;
    if (next <= now) return 0;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()) + 1;
  }

  void expire() {
    const auto now = Clock::now();
    if (in.active && now >= in.deadline) givenUp();  // a paste is whole or nothing
    for (auto it = out.begin(); it != out.end();) {
      if (now < it->deadline) {
        ++it;
        continue;
      }
      XSelectInput(d, it->requestor, NoEventMask);
      it = out.erase(it);
    }
  }

  void serve() {
    for (;;) {
      bool own[2] = {false, false};
      bool ask = false;
      Selection which = Selection::Clipboard;
      {
        const std::lock_guard<std::mutex> lock(mu);
        if (stopping) return;
        for (int i = 0; i < 2; ++i) {
          own[i] = owned[i].wanted;
          owned[i].wanted = false;
        }
        if (paste.asked && !in.active) {
          ask = true;
          which = paste.which;
          paste.asked = false;
        }
      }
      if (own[0]) this->own(Selection::Clipboard);
      if (own[1]) this->own(Selection::Primary);
      if (ask) startPaste(which);
      while (XPending(d) > 0) {
        XEvent ev;
        XNextEvent(d, &ev);
        handle(ev);
      }
      expire();
      XFlush(d);
      pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (poll(fds, 2, untilDeadline()) > 0 && (fds[1].revents & POLLIN) != 0) {
        char drain[64];
        while (read(wake[0], drain, sizeof drain) > 0) {
        }
      }
    }
  }
};

X11Clipboard::X11Clipboard() : impl_(std::make_unique<Impl>()) {}

X11Clipboard::~X11Clipboard() { close(); }

bool X11Clipboard::open() {
  Impl& m = *impl_;
  if (m.d != nullptr) return true;
  m.d = XOpenDisplay(nullptr);
  if (m.d == nullptr) return false;
  if (pipe2(m.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    XCloseDisplay(m.d);
    m.d = nullptr;
    return false;
  }
  XSetWindowAttributes a{};
  a.event_mask = PropertyChangeMask;
  m.w = XCreateWindow(m.d, DefaultRootWindow(m.d), -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                      CWEventMask, &a);
  const auto atom = [&](const char* name) { return XInternAtom(m.d, name, False); };
  m.clipboard = atom("CLIPBOARD");
  m.targets = atom("TARGETS");
  m.timestamp = atom("TIMESTAMP");
  m.incr = atom("INCR");
  m.utf8 = atom("UTF8_STRING");
  m.text = atom("TEXT");
  m.plainUtf8 = atom("text/plain;charset=utf-8");
  m.plain = atom("text/plain");
  m.multiple = atom("MULTIPLE");
  m.atomPair = atom("ATOM_PAIR");
  m.landing = atom("_DIALOG_SELECTION");
  m.clock = atom("_DIALOG_TIMESTAMP");
  // Room for the request's own fields in the largest request the server takes.
  long units = XExtendedMaxRequestSize(m.d);
  if (units == 0) units = XMaxRequestSize(m.d);
  m.chunk = std::min<std::size_t>(256u << 10, static_cast<std::size_t>(units) * 4 - 256);
  XFlush(m.d);
  m.server = std::thread([&m] { m.serve(); });
  return true;
}

void X11Clipboard::close() {
  Impl& m = *impl_;
  if (m.d == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(m.mu);
    m.stopping = true;
  }
  m.poke();
  m.server.join();
  XDestroyWindow(m.d, m.w);
  XCloseDisplay(m.d);
  ::close(m.wake[0]);
  ::close(m.wake[1]);
  m.d = nullptr;
}

std::string X11Clipboard::text(Selection which) {
  Impl& m = *impl_;
  std::unique_lock<std::mutex> lock(m.mu);
  const Impl::Owned& o = m.owned[Impl::slot(which)];
  if (m.d == nullptr) return std::string();
  if (o.ours || o.wanted) return o.utf8;
  m.paste = Impl::Paste{true, false, which, {}};
  lock.unlock();
  m.poke();
  lock.lock();
  // The serving thread gives up on a silent owner; this wait only guards against a stuck one.
  m.answered.wait_for(lock, std::chrono::minutes(1), [&] { return m.paste.done; });
  m.paste.asked = false;
  return std::move(m.paste.result);
}

void X11Clipboard::setText(Selection which, const std::string& utf8) {
  Impl& m = *impl_;
  if (m.d == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(m.mu);
    Impl::Owned& o = m.owned[Impl::slot(which)];
    o.utf8 = utf8;
    o.wanted = true;
  }
  m.poke();
}

}  // namespace platform
