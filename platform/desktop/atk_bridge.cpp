// SPDX-License-Identifier: MIT
// ATK's toolkit side (the root, the global event listeners the bridge asks
// for) and the events that tell the bus what changed between two trees.
#include "platform/desktop/atk_bridge.h"

#include <atk-bridge.h>

#include <cstdlib>
#include <cstring>

#include "platform/desktop/atk_objects.h"

namespace platform::atk {

namespace detail {

Model& model() {
  static Model m;
  return m;
}

const AccessibleNode* node(HWND h) {
  const Model& m = model();
  const auto it = m.index.find(h);
  return it == m.index.end() ? nullptr : &m.tree.nodes[it->second];
}

std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> out;
  for (const AccessibleNode& n : model().tree.nodes) {
    if (n.parent == parent) out.push_back(n.handle);
  }
  return out;
}

AtkObject* objectOf(HWND h) {
  Model& m = model();
  if (const auto it = m.objects.find(h); it != m.objects.end()) return it->second;
  const AccessibleNode* n = node(h);
  if (n == nullptr) return nullptr;
  return m.objects[h] = newWindowObject(*n);
}

void ask(const AccessibleRequest& request) { model().requests.push_back(request); }

}  // namespace detail

namespace {

using namespace detail;

bool started = false;
bool bridged = false;  // the bridge is set up once a process

// --- The toolkit's part of ATK: the listeners are GObject emission hooks ------

struct Listener {
  guint signal;
  gulong hook;
};
std::map<guint, Listener> listeners;
guint nextListener = 1;

// "Gtk:AtkObject:state-change", "Gtk:AtkText:text-insert", "window:create".
guint addListener(GSignalEmissionHook hook, const gchar* event) {
  gchar** parts = g_strsplit(event, ":", 4);
  const guint n = g_strv_length(parts);
  GType type = 0;
  const gchar* signal = nullptr;
  const gchar* detail = nullptr;
  if (n == 2 && std::strcmp(parts[0], "window") == 0) {
    type = ATK_TYPE_WINDOW;
    signal = parts[1];
  } else if (n >= 3) {
    type = g_type_from_name(parts[1]);
    signal = parts[2];
    detail = n == 4 ? parts[3] : nullptr;
  }
  guint id = 0;
  if (type != 0) {
    // The signal is there once its class or interface is.
    if (G_TYPE_IS_INTERFACE(type)) {
      g_type_default_interface_ref(type);
    } else {
      g_type_class_ref(type);
    }
    const guint sig = g_signal_lookup(signal, type);
    if (sig != 0) {
      const gulong h = g_signal_add_emission_hook(sig, detail != nullptr ? g_quark_from_string(detail) : 0, hook,
                                                  nullptr, nullptr);
      id = nextListener++;
      listeners[id] = Listener{sig, h};
    }
  }
  g_strfreev(parts);
  return id;
}

void removeListener(guint id) {
  const auto it = listeners.find(id);
  if (it == listeners.end()) return;
  g_signal_remove_emission_hook(it->second.signal, it->second.hook);
  listeners.erase(it);
}

guint addKeyListener(AtkKeySnoopFunc, gpointer) { return 0; }  // keys reach readers through the desktop
void removeKeyListener(guint) {}
AtkObject* root() { return model().root; }
const gchar* toolkitName() { return "platform"; }
const gchar* toolkitVersion() { return "1.0"; }

void becomeToolkit() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->add_global_event_listener = addListener;
  util->remove_global_event_listener = removeListener;
  util->add_key_event_listener = addKeyListener;
  util->remove_key_event_listener = removeKeyListener;
  util->get_root = root;
  util->get_toolkit_name = toolkitName;
  util->get_toolkit_version = toolkitVersion;
  // Interface types the bridge names by their names only.
  g_type_ensure(ATK_TYPE_OBJECT);
  g_type_ensure(ATK_TYPE_COMPONENT);
  g_type_ensure(ATK_TYPE_TEXT);
  g_type_ensure(ATK_TYPE_VALUE);
  g_type_ensure(ATK_TYPE_WINDOW);
}

// --- Events ------------------------------------------------------------------

void state(AtkObject* o, AtkStateType s, bool on) { atk_object_notify_state_change(o, s, on ? TRUE : FALSE); }

// The edit's text went from `before` to `after`: the one span removed and the one inserted.
void textChanged(AtkObject* o, const std::string& before, const std::string& after) {
  const glong a = g_utf8_strlen(before.c_str(), -1);
  const glong b = g_utf8_strlen(after.c_str(), -1);
  glong head = 0;
  while (head < a && head < b &&
         g_utf8_get_char(g_utf8_offset_to_pointer(before.c_str(), head)) ==
             g_utf8_get_char(g_utf8_offset_to_pointer(after.c_str(), head))) {
    ++head;
  }
  glong tail = 0;
  while (tail < a - head && tail < b - head &&
         g_utf8_get_char(g_utf8_offset_to_pointer(before.c_str(), a - 1 - tail)) ==
             g_utf8_get_char(g_utf8_offset_to_pointer(after.c_str(), b - 1 - tail))) {
    ++tail;
  }
  if (a - head - tail > 0) {
    gchar* gone = g_utf8_substring(before.c_str(), head, a - tail);
    g_signal_emit_by_name(o, "text-remove", static_cast<gint>(head), static_cast<gint>(a - head - tail), gone);
    g_free(gone);
  }
  if (b - head - tail > 0) {
    gchar* added = g_utf8_substring(after.c_str(), head, b - tail);
    g_signal_emit_by_name(o, "text-insert", static_cast<gint>(head), static_cast<gint>(b - head - tail), added);
    g_free(added);
  }
}

void changed(AtkObject* o, const AccessibleNode& was, const AccessibleNode& is) {
  if (was.name != is.name) g_object_notify(G_OBJECT(o), "accessible-name");
  if (was.description != is.description) g_object_notify(G_OBJECT(o), "accessible-description");
  if (was.enabled != is.enabled) {
    state(o, ATK_STATE_ENABLED, is.enabled);
    state(o, ATK_STATE_SENSITIVE, is.enabled);
  }
  // No event for the default look: AT-SPI names that state otherwise and drops ATK's event for it.
  if (was.modal != is.modal) state(o, ATK_STATE_MODAL, is.modal);
  if (was.active != is.active) {
    state(o, ATK_STATE_ACTIVE, is.active);
    g_signal_emit_by_name(o, is.active ? "activate" : "deactivate");
  }
  if (was.text != is.text && ATK_IS_TEXT(o)) textChanged(o, was.text, is.text);
  if (was.caret != is.caret && ATK_IS_TEXT(o)) g_signal_emit_by_name(o, "text-caret-moved", is.caret);
  if ((was.caret != was.anchor || is.caret != is.anchor) && (was.caret != is.caret || was.anchor != is.anchor)) {
    g_signal_emit_by_name(o, "text-selection-changed");
  }
  if (was.value != is.value || was.valueText != is.valueText) {
    g_object_notify(G_OBJECT(o), "accessible-value");
    if (ATK_IS_VALUE(o)) g_signal_emit_by_name(o, "value-changed", is.value, is.valueText.c_str());
  }
  if (was.rect != is.rect) {
    AtkRectangle r{is.rect.x, is.rect.y, is.rect.w, is.rect.h};
    g_signal_emit_by_name(o, "bounds-changed", &r);
  }
}

void index(Model& m) {
  m.index.clear();
  for (std::size_t i = 0; i < m.tree.nodes.size(); ++i) m.index[m.tree.nodes[i].handle] = i;
}

// A bus the bridge can reach without D-Bus starting a session bus of its own
// for the display (which would outlive us): one named, or the user's.
bool busThere() {
  if (std::getenv("AT_SPI_BUS_ADDRESS") != nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && g_file_test((std::string(runtime) + "/bus").c_str(), G_FILE_TEST_EXISTS) != FALSE;
}

}  // namespace

bool start(const std::string& name, Locate locate) {
  if (started) return true;
  if (bridged) return false;
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::strcmp(off, "1") == 0) return false;
  if (!busThere()) return false;
  Model& m = model();
  m.name = name;
  m.locate = std::move(locate);
  becomeToolkit();
  m.root = newApplication();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
    g_object_unref(m.root);
    m.root = nullptr;
    return false;
  }
  started = true;
  bridged = true;
  return true;
}

// The bridge and our objects stay until the process ends, which it does once
// its window has closed: tearing the bridge down crashes Debian 13's (at-spi2-atk
// 2.56), which then frees from its own tables what it no longer holds. Nothing
// reaches the closed window after this: no request is taken and none located.
void stop() {
  if (!started) return;
  Model& m = model();
  m.locate = nullptr;
  m.requests.clear();
  started = false;
}

bool running() { return started; }

void update(const AccessibleTree& tree) {
  if (!started) return;
  Model& m = model();
  if (tree.nodes == m.tree.nodes) return;
  const AccessibleTree before = std::move(m.tree);
  std::map<HWND, const AccessibleNode*> was;
  for (const AccessibleNode& n : before.nodes) was[n.handle] = &n;
  m.tree = tree;
  index(m);

  // Windows gone: defunct, out of their parent, their objects dropped.
  guint topIndex = 0;
  for (const AccessibleNode& n : before.nodes) {
    const guint at = n.parent == 0 ? topIndex++ : 0;
    if (m.index.contains(n.handle)) continue;
    const auto it = m.objects.find(n.handle);
    if (it == m.objects.end()) continue;
    AtkObject* o = it->second;
    m.objects.erase(it);
    state(o, ATK_STATE_DEFUNCT, true);
    if (n.parent == 0) {
      g_signal_emit_by_name(o, "destroy");
      g_signal_emit_by_name(m.root, "children-changed::remove", at, o);
    }
    g_object_unref(o);
  }
  // New windows: into their parent (a top-level window with its controls).
  HWND focus = 0;
  HWND focusWas = 0;
  for (const AccessibleNode& n : m.tree.nodes) {
    if (n.focused) focus = n.handle;
    const auto old = was.find(n.handle);
    if (old != was.end() && old->second->focused) focusWas = n.handle;
    if (old != was.end() && old->second->role == n.role) {
      if (const auto o = m.objects.find(n.handle); o != m.objects.end()) changed(o->second, *old->second, n);
      continue;
    }
    if (old != was.end()) {  // a handle used again for another kind of window
      if (const auto o = m.objects.find(n.handle); o != m.objects.end()) {
        g_object_unref(o->second);
        m.objects.erase(o);
      }
    }
    AtkObject* o = objectOf(n.handle);
    if (n.parent != 0 && was.contains(n.parent)) {  // a control shown in a window that was there
      if (AtkObject* parent = objectOf(n.parent)) {
        g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(atk_object_get_index_in_parent(o)), o);
      }
    }
    if (n.parent == 0) {
      g_signal_emit_by_name(m.root, "children-changed::add", static_cast<guint>(atk_object_get_index_in_parent(o)), o);
      g_signal_emit_by_name(o, "create");
      state(o, ATK_STATE_SHOWING, true);
      if (n.active) {
        state(o, ATK_STATE_ACTIVE, true);
        g_signal_emit_by_name(o, "activate");
      }
    }
  }
  if (focusWas != 0 && focusWas != focus) {
    if (const auto o = m.objects.find(focusWas); o != m.objects.end()) state(o->second, ATK_STATE_FOCUSED, false);
  }
  if (focus != 0 && focus != focusWas) {
    AtkObject* o = objectOf(focus);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_focus_tracker_notify(o);
    G_GNUC_END_IGNORE_DEPRECATIONS
    state(o, ATK_STATE_FOCUSED, true);
  }
}

bool takeRequest(AccessibleRequest& out) {
  Model& m = model();
  if (m.requests.empty()) return false;
  out = m.requests.front();
  m.requests.pop_front();
  return true;
}

bool requestWaiting() { return !model().requests.empty(); }

}  // namespace platform::atk
