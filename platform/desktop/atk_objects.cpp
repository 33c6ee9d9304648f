// SPDX-License-Identifier: MIT
// The ATK objects: one GObject type a kind of window, each with the ATK
// interfaces that fit it (every window a component; top-level windows ATK
// windows; buttons an action; labels text; edits editable text; spinners a
// value), answering from the bridge's last tree. One file a little over the
// usual size: GObject's type boilerplate for six types, all over one model.
#include "platform/desktop/atk_objects.h"

#include <algorithm>
#include <cctype>

namespace platform::atk::detail {

namespace {

struct Object {
  AtkObject parent;
  HWND handle;
};
struct ObjectClass {
  AtkObjectClass parent;
};

HWND handleOf(gpointer object) { return static_cast<Object*>(object)->handle; }
const AccessibleNode* nodeOf(gpointer object) { return node(handleOf(object)); }

AtkRole atkRole(AccessibleRole r) {
  switch (r) {
    case AccessibleRole::Dialog: return ATK_ROLE_DIALOG;
    case AccessibleRole::Alert: return ATK_ROLE_ALERT;
    case AccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Edit: return ATK_ROLE_ENTRY;
    case AccessibleRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
    case AccessibleRole::List: return ATK_ROLE_LIST;
    case AccessibleRole::Label: return ATK_ROLE_LABEL;
    case AccessibleRole::Icon: return ATK_ROLE_ICON;
    case AccessibleRole::Panel: return ATK_ROLE_PANEL;
    case AccessibleRole::Separator: return ATK_ROLE_SEPARATOR;
  }
  return ATK_ROLE_UNKNOWN;
}

// --- AtkObject ---------------------------------------------------------------

const gchar* objectName(AtkObject* o) {
  const AccessibleNode* n = nodeOf(o);
  return n != nullptr ? n->name.c_str() : "";
}

const gchar* objectDescription(AtkObject* o) {
  const AccessibleNode* n = nodeOf(o);
  return n != nullptr ? n->description.c_str() : "";
}

AtkObject* objectParent(AtkObject* o) {
  const AccessibleNode* n = nodeOf(o);
  if (n == nullptr) return nullptr;
  return n->parent != 0 ? objectOf(n->parent) : model().root;
}

gint objectChildCount(AtkObject* o) { return static_cast<gint>(childrenOf(handleOf(o)).size()); }

AtkObject* objectChild(AtkObject* o, gint i) {
  const std::vector<HWND> children = childrenOf(handleOf(o));
  if (i < 0 || i >= static_cast<gint>(children.size())) return nullptr;
  AtkObject* child = objectOf(children[static_cast<std::size_t>(i)]);
  return child != nullptr ? static_cast<AtkObject*>(g_object_ref(child)) : nullptr;
}

gint objectIndex(AtkObject* o) {
  const AccessibleNode* n = nodeOf(o);
  if (n == nullptr) return -1;
  const std::vector<HWND> siblings = childrenOf(n->parent);
  const auto it = std::find(siblings.begin(), siblings.end(), n->handle);
  return it == siblings.end() ? -1 : static_cast<gint>(it - siblings.begin());
}

AtkRole objectRole(AtkObject* o) {
  const AccessibleNode* n = nodeOf(o);
  return n != nullptr ? atkRole(n->role) : ATK_ROLE_UNKNOWN;
}

AtkStateSet* objectStates(AtkObject* o) {
  AtkStateSet* set = atk_state_set_new();
  const AccessibleNode* n = nodeOf(o);
  if (n == nullptr) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  atk_state_set_add_state(set, ATK_STATE_VISIBLE);
  atk_state_set_add_state(set, ATK_STATE_SHOWING);
  if (n->enabled) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  if (n->focusable) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  if (n->focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (n->active) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
  if (n->modal) atk_state_set_add_state(set, ATK_STATE_MODAL);
  if (n->isDefault) atk_state_set_add_state(set, ATK_STATE_DEFAULT);
  if (n->role == AccessibleRole::Edit) {
    atk_state_set_add_state(set, n->readOnly ? ATK_STATE_READ_ONLY : ATK_STATE_EDITABLE);
    atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    atk_state_set_add_state(set, ATK_STATE_SELECTABLE_TEXT);
  }
  return set;
}

void addRelation(AtkRelationSet* set, HWND target, AtkRelationType type) {
  AtkObject* other = objectOf(target);
  if (other == nullptr) return;
  AtkObject* targets[] = {other};
  AtkRelation* r = atk_relation_new(targets, 1, type);
  atk_relation_set_add(set, r);
  g_object_unref(r);
}

AtkRelationSet* objectRelations(AtkObject* o) {
  AtkRelationSet* set = atk_relation_set_new();
  if (const AccessibleNode* n = nodeOf(o)) {
    if (n->labelledBy != 0) addRelation(set, n->labelledBy, ATK_RELATION_LABELLED_BY);
    if (n->labelFor != 0) addRelation(set, n->labelFor, ATK_RELATION_LABEL_FOR);
  }
  return set;
}

void objectClassInit(gpointer klass, gpointer) {
  auto* c = static_cast<AtkObjectClass*>(klass);
  c->get_name = objectName;
  c->get_description = objectDescription;
  c->get_parent = objectParent;
  c->get_n_children = objectChildCount;
  c->ref_child = objectChild;
  c->get_index_in_parent = objectIndex;
  c->get_role = objectRole;
  c->ref_state_set = objectStates;
  c->ref_relation_set = objectRelations;
}

// --- AtkComponent ------------------------------------------------------------

void componentExtents(AtkComponent* c, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
  const AccessibleNode* n = nodeOf(c);
  Rect r;
  if (n != nullptr && model().locate) {
    HWND top = n->handle;
    for (const AccessibleNode* up = n; up != nullptr && up->parent != 0; up = node(up->parent)) top = up->parent;
    r = model().locate(top, n->rect);
    if (coords != ATK_XY_SCREEN) {
      // The window's own and the parent's origin are the same here: controls sit in their window.
      const AccessibleNode* t = node(top);
      const Rect origin = t != nullptr && top != n->handle ? model().locate(top, t->rect) : r;
      r.x -= origin.x;
      r.y -= origin.y;
    }
  }
  *x = r.x;
  *y = r.y;
  *w = r.w;
  *h = r.h;
}

gboolean componentFocus(AtkComponent* c) {
  const AccessibleNode* n = nodeOf(c);
  if (n == nullptr) return FALSE;
  ask({.kind = AccessibleRequest::Kind::Focus, .target = n->handle});
  return TRUE;
}

AtkLayer componentLayer(AtkComponent* c) {
  const AccessibleNode* n = nodeOf(c);
  return n != nullptr && n->parent == 0 ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void componentInit(gpointer iface, gpointer) {
  auto* i = static_cast<AtkComponentIface*>(iface);
  i->get_extents = componentExtents;
  i->grab_focus = componentFocus;
  i->get_layer = componentLayer;
}

// --- AtkAction: a button's click -----------------------------------------------

gboolean actionDo(AtkAction* a, gint i) {
  const AccessibleNode* n = nodeOf(a);
  if (n == nullptr || i != 0 || !n->enabled) return FALSE;
  ask({.kind = AccessibleRequest::Kind::Press, .target = n->handle});
  return TRUE;
}

gint actionCount(AtkAction*) { return 1; }
const gchar* actionName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }
const gchar* actionDescription(AtkAction*, gint i) { return i == 0 ? "Clicks the button" : nullptr; }

// ATK's form of "Alt+E": "<Alt>e".
const gchar* actionKeys(AtkAction* a, gint i) {
  static std::string keys;
  const AccessibleNode* n = nodeOf(a);
  if (n == nullptr || i != 0 || n->shortcut.size() != 5) return nullptr;
  keys = std::string("<Alt>") + static_cast<char>(std::tolower(static_cast<unsigned char>(n->shortcut.back())));
  return keys.c_str();
}

void actionInit(gpointer iface, gpointer) {
  auto* i = static_cast<AtkActionIface*>(iface);
  i->do_action = actionDo;
  i->get_n_actions = actionCount;
  i->get_name = actionName;
  i->get_localized_name = actionName;
  i->get_description = actionDescription;
  i->get_keybinding = actionKeys;
}

// --- AtkText: labels and edits -------------------------------------------------

const std::string& textOf(gpointer o) {
  static const std::string none;
  const AccessibleNode* n = nodeOf(o);
  return n != nullptr ? n->text : none;
}

gint textLength(AtkText* t) { return static_cast<gint>(g_utf8_strlen(textOf(t).c_str(), -1)); }

// Characters [start, end) of the text, end -1 (or past it) to its end.
gchar* textRange(gpointer o, gint start, gint end) {
  const std::string& text = textOf(o);
  const auto count = static_cast<glong>(g_utf8_strlen(text.c_str(), -1));
  const glong from = std::clamp<glong>(start, 0, count);
  const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(text.c_str(), from, to);
}

gchar* textGet(AtkText* t, gint start, gint end) { return textRange(t, start, end); }

gunichar textCharacter(AtkText* t, gint offset) {
  const std::string& text = textOf(t);
  if (offset < 0 || offset >= textLength(t)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

gint textCaret(AtkText* t) {
  const AccessibleNode* n = nodeOf(t);
  return n != nullptr ? n->caret : 0;
}

bool wordCharacter(gunichar c) { return g_unichar_isalnum(c) != 0; }

gchar* textAt(AtkText* t, gint offset, AtkTextGranularity unit, gint* start, gint* end) {
  const gint count = textLength(t);
  gint from = std::clamp(offset, 0, count);
  gint to = from;
  switch (unit) {
    case ATK_TEXT_GRANULARITY_CHAR:
      to = std::min(from + 1, count);
      break;
    case ATK_TEXT_GRANULARITY_WORD:
      // A word and the spaces after it, as ATK's word start boundary has it.
      while (from > 0 && wordCharacter(textCharacter(t, from - 1))) --from;
      while (to < count && wordCharacter(textCharacter(t, to))) ++to;
      while (to < count && !wordCharacter(textCharacter(t, to))) ++to;
      break;
    default:  // one line, one sentence, one paragraph
      from = 0;
      to = count;
      break;
  }
  *start = from;
  *end = to;
  return textRange(t, from, to);
}

gchar* textAtBoundary(AtkText* t, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR: return textAt(t, offset, ATK_TEXT_GRANULARITY_CHAR, start, end);
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END: return textAt(t, offset, ATK_TEXT_GRANULARITY_WORD, start, end);
    default: return textAt(t, offset, ATK_TEXT_GRANULARITY_LINE, start, end);
  }
}

gint textSelections(AtkText* t) {
  const AccessibleNode* n = nodeOf(t);
  return n != nullptr && n->caret != n->anchor ? 1 : 0;
}

gchar* textSelection(AtkText* t, gint i, gint* start, gint* end) {
  const AccessibleNode* n = nodeOf(t);
  if (n == nullptr || i != 0 || n->caret == n->anchor) {
    *start = *end = 0;
    return nullptr;
  }
  *start = std::min(n->caret, n->anchor);
  *end = std::max(n->caret, n->anchor);
  return textRange(t, *start, *end);
}

void textInit(gpointer iface, gpointer) {
  auto* i = static_cast<AtkTextIface*>(iface);
  i->get_text = textGet;
  i->get_text_at_offset = textAtBoundary;
  i->get_string_at_offset = textAt;
  i->get_character_at_offset = textCharacter;
  i->get_caret_offset = textCaret;
  i->get_character_count = textLength;
  i->get_n_selections = textSelections;
  i->get_selection = textSelection;
}

// --- AtkEditableText -----------------------------------------------------------

void replace(gpointer o, gint from, gint to, const std::string& text) {
  const AccessibleNode* n = nodeOf(o);
  if (n == nullptr) return;
  ask({.kind = AccessibleRequest::Kind::ReplaceText, .target = n->handle, .from = from, .to = to, .text = text});
}

void editSet(AtkEditableText* t, const gchar* text) { replace(t, 0, -1, text != nullptr ? text : ""); }

void editInsert(AtkEditableText* t, const gchar* text, gint length, gint* position) {
  if (text == nullptr) return;
  const std::string inserted = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
  replace(t, *position, *position, inserted);
  *position += static_cast<gint>(g_utf8_strlen(inserted.c_str(), -1));
}

void editDelete(AtkEditableText* t, gint start, gint end) {
  if (end < 0 || end > start) replace(t, start, end, "");
}

void editInit(gpointer iface, gpointer) {
  auto* i = static_cast<AtkEditableTextIface*>(iface);
  i->set_text_contents = editSet;
  i->insert_text = editInsert;
  i->delete_text = editDelete;
}

// --- AtkValue: a spinner -------------------------------------------------------

void setDouble(GValue* v, double d) {
  g_value_init(v, G_TYPE_DOUBLE);
  g_value_set_double(v, d);
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void valueCurrent(AtkValue* v, GValue* out) {
  const AccessibleNode* n = nodeOf(v);
  setDouble(out, n != nullptr ? n->value : 0);
}
void valueMaximum(AtkValue* v, GValue* out) {
  const AccessibleNode* n = nodeOf(v);
  setDouble(out, n != nullptr ? n->maximum : 0);
}
void valueMinimum(AtkValue* v, GValue* out) {
  const AccessibleNode* n = nodeOf(v);
  setDouble(out, n != nullptr ? n->minimum : 0);
}
void valueStep(AtkValue*, GValue* out) { setDouble(out, 1); }
G_GNUC_END_IGNORE_DEPRECATIONS

void valueSet(AtkValue* v, gdouble value) {
  const AccessibleNode* n = nodeOf(v);
  if (n == nullptr) return;
  ask({.kind = AccessibleRequest::Kind::SetValue, .target = n->handle, .value = value});
}

gboolean valueSetCurrent(AtkValue* v, const GValue* value) {
  if (!G_VALUE_HOLDS_DOUBLE(value) && !G_VALUE_HOLDS_INT(value)) return FALSE;
  valueSet(v, G_VALUE_HOLDS_DOUBLE(value) ? g_value_get_double(value) : g_value_get_int(value));
  return TRUE;
}

void valueAndText(AtkValue* v, gdouble* value, gchar** text) {
  const AccessibleNode* n = nodeOf(v);
  if (value != nullptr) *value = n != nullptr ? n->value : 0;
  if (text != nullptr) *text = g_strdup(n != nullptr ? n->valueText.c_str() : "");
}

AtkRange* valueRange(AtkValue* v) {
  const AccessibleNode* n = nodeOf(v);
  return n != nullptr ? atk_range_new(n->minimum, n->maximum, nullptr) : nullptr;
}

gdouble valueIncrement(AtkValue*) { return 1; }

void valueInit(gpointer iface, gpointer) {
  auto* i = static_cast<AtkValueIface*>(iface);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  i->get_current_value = valueCurrent;
  i->get_maximum_value = valueMaximum;
  i->get_minimum_value = valueMinimum;
  i->get_minimum_increment = valueStep;
  i->set_current_value = valueSetCurrent;
  G_GNUC_END_IGNORE_DEPRECATIONS
  i->get_value_and_text = valueAndText;
  i->get_range = valueRange;
  i->get_increment = valueIncrement;
  i->set_value = valueSet;
}

// --- The types -----------------------------------------------------------------

struct Interface {
  GType (*type)();
  GInterfaceInitFunc init;
};

GType registerType(GType parent, const char* name, GClassInitFunc classInit, std::initializer_list<Interface> interfaces) {
  const GTypeInfo info{sizeof(ObjectClass), nullptr, nullptr, classInit, nullptr, nullptr, sizeof(Object), 0, nullptr, nullptr};
  const GType t = g_type_register_static(parent, name, &info, static_cast<GTypeFlags>(0));
  for (const Interface& i : interfaces) {
    const GInterfaceInfo iface{i.init, nullptr, nullptr};
    g_type_add_interface_static(t, i.type(), &iface);
  }
  return t;
}

void noInit(gpointer, gpointer) {}

GType windowType(AccessibleRole role) {
  static const GType base = registerType(ATK_TYPE_OBJECT, "PlatformAccessible", objectClassInit,
                                         {{atk_component_get_type, componentInit}});
  static const GType window = registerType(base, "PlatformAccessibleWindow", nullptr, {{atk_window_get_type, noInit}});
  static const GType button = registerType(base, "PlatformAccessibleButton", nullptr, {{atk_action_get_type, actionInit}});
  static const GType label = registerType(base, "PlatformAccessibleLabel", nullptr, {{atk_text_get_type, textInit}});
  static const GType edit = registerType(base, "PlatformAccessibleEdit", nullptr,
                                         {{atk_text_get_type, textInit}, {atk_editable_text_get_type, editInit}});
  static const GType spin = registerType(base, "PlatformAccessibleSpinner", nullptr, {{atk_value_get_type, valueInit}});
  switch (role) {
    case AccessibleRole::Dialog:
    case AccessibleRole::Alert: return window;
    case AccessibleRole::PushButton: return button;
    case AccessibleRole::Label: return label;
    case AccessibleRole::Edit: return edit;
    case AccessibleRole::SpinButton: return spin;
    default: return base;
  }
}

AtkObject* newObject(GType type, HWND handle) {
  auto* o = static_cast<Object*>(g_object_new(type, nullptr));
  o->handle = handle;
  atk_object_initialize(&o->parent, nullptr);
  return &o->parent;
}

// --- The application -------------------------------------------------------------

const gchar* applicationName(AtkObject*) { return model().name.c_str(); }
gint applicationChildCount(AtkObject*) { return static_cast<gint>(childrenOf(0).size()); }
AtkObject* applicationChild(AtkObject* o, gint i) { return objectChild(o, i); }
AtkObject* applicationParent(AtkObject*) { return nullptr; }
gint applicationIndex(AtkObject*) { return -1; }
AtkRole applicationRole(AtkObject*) { return ATK_ROLE_APPLICATION; }

void applicationClassInit(gpointer klass, gpointer) {
  auto* c = static_cast<AtkObjectClass*>(klass);
  c->get_name = applicationName;
  c->get_n_children = applicationChildCount;
  c->ref_child = applicationChild;
  c->get_parent = applicationParent;
  c->get_index_in_parent = applicationIndex;
  c->get_role = applicationRole;
}

}  // namespace

AtkObject* newApplication() {
  static const GType type = registerType(ATK_TYPE_OBJECT, "PlatformAccessibleApplication", applicationClassInit, {});
  return newObject(type, 0);
}

AtkObject* newWindowObject(const AccessibleNode& n) { return newObject(windowType(n.role), n.handle); }

}  // namespace platform::atk::detail
