#include "core/accessible.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "core/calc.h"
#include "core/menu_bar.h"

namespace quorvel {

namespace {

std::string WithoutAccessMarks(std::string_view caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The names that follow a caption the commands change.
std::string NameForCaption(const Control& c) {
  if (c.name == "btnfunctions")
    return c.caption == "FCN<-" ? "hide the variables and functions panels"
                                : "show the variables and functions panels";
  if (c.name == "lblfix") {
    const std::string digits =
        TidySpaces(c.caption.substr(std::min<std::size_t>(c.caption.size(), 4)));
    return digits.empty() ? "decimals fixed" : "fixed to " + digits + " decimals";
  }
  return {};
}

bool HoldsValue(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::ComboBox;
}

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      return true;
    default:
      return false;
  }
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(const Rect& r) const {
    return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
  }
};

// A control or frame with its place in the client area, and, for a frame,
// what is drawn inside it.
struct Node {
  const Control* control = nullptr;
  std::size_t index = 0;  // declaration order, for ties
  Rect rect;
  std::vector<Node*> inside;
};

Rect Absolute(const Form& form, const Control& c) {
  int left = c.left, top = c.top;
  for (const Control* outer = form.Find(c.container);
       outer != nullptr && outer->kind == ControlKind::Frame; outer = form.Find(outer->container)) {
    left += outer->left;
    top += outer->top;
  }
  return {left, top, left + c.width, top + c.height};
}

// Rows from the top: the topmost node starts a row, which takes every
// node that starts above its middle; each row is read from the left.
void ReadRows(std::vector<Node*> nodes, std::vector<std::string>& out) {
  std::sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) {
    if (a->rect.top != b->rect.top) return a->rect.top < b->rect.top;
    return a->index < b->index;
  });
  std::size_t i = 0;
  while (i < nodes.size()) {
    const Rect& lead = nodes[i]->rect;
    const int middle = lead.top + (lead.bottom - lead.top) / 2;
    std::size_t end = i + 1;
    while (end < nodes.size() && nodes[end]->rect.top < middle) ++end;
    std::vector<Node*> row(nodes.begin() + static_cast<std::ptrdiff_t>(i),
                           nodes.begin() + static_cast<std::ptrdiff_t>(end));
    std::stable_sort(row.begin(), row.end(),
                     [](const Node* a, const Node* b) { return a->rect.left < b->rect.left; });
    for (Node* n : row) {
      if (n->control->kind == ControlKind::Frame)
        ReadRows(n->inside, out);
      else
        out.push_back(n->control->name);
    }
    i = end;
  }
}

bool Shown(const Calc& calc, std::string_view name) {
  const Control* c = calc.maincalc.Find(name);
  return c != nullptr && c->visible;
}

// The longest entry line read out whole; a paste may be a megabyte.
constexpr std::size_t kLongestEntrySaid = 400;

std::string EntryReading(const std::string& entry) {
  const std::string text = TidySpaces(entry);
  if (text.empty()) return "entry: empty";
  if (text.size() <= kLongestEntrySaid) return "entry: " + text;
  return "entry: " + text.substr(0, kLongestEntrySaid) + ", and " +
         std::to_string(text.size() - kLongestEntrySaid) + " characters more";
}

void Add(std::string& text, const std::string& part) {
  if (part.empty()) return;
  text += (text.empty() ? "" : ". ") + part;
}

void AddChange(std::string& text, bool before, bool now, const char* on, const char* off) {
  if (before != now) Add(text, now ? on : off);
}

std::string Level1Text(const Calc& calc) {
  const StackList& list = calc.lststack;
  if (list.Count() == 0 || calc.stack.Depth() == 0) return "empty";
  const std::string text = TidySpaces(list.Text(list.Count() - 1));
  return text.empty() ? "empty" : text;
}

}  // namespace

std::string TidySpaces(std::string_view text) {
  std::string out;
  bool space = false;
  for (char ch : text) {
    if (IsSpace(ch)) {
      space = !out.empty();
      continue;
    }
    // "(Max 1024 )": a space before closing punctuation is a slip of the caption.
    if (space && std::string_view(")]},.;:!?").find(ch) == std::string_view::npos) out += ' ';
    space = false;
    out += ch;
  }
  return out;
}

std::string AccessibleName(const Control& c) {
  std::string name = NameForCaption(c);
  if (name.empty()) name = TidySpaces(c.accessibleName);
  // The caption of a text box or a drop-down is its value, which the
  // screen reader reads as such.
  if (name.empty() && !HoldsValue(c.kind)) name = TidySpaces(WithoutAccessMarks(c.caption));
  if (name.empty()) name = TidySpaces(c.description);
  if (name.empty()) name = c.name;
  return name;
}

std::string AccessibleDescription(const Control& c) {
  const std::string name = AccessibleName(c);
  // A text box's caption is its value (a paste may make it a megabyte),
  // never its description: it is not even tidied.
  if (!HoldsValue(c.kind)) {
    const std::string caption = TidySpaces(WithoutAccessMarks(c.caption));
    if (!caption.empty() && caption != name) return caption;
  }
  const std::string description = TidySpaces(c.description);
  return description == name ? std::string() : description;
}

std::vector<std::string> ReadingOrder(const Form& form) {
  const auto& controls = form.Controls();
  std::vector<Node> nodes;
  nodes.reserve(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& c = controls[i];
    if (c.kind != ControlKind::Frame && !TakesFocus(c.kind)) continue;
    nodes.push_back({&c, i, Absolute(form, c), {}});
  }
  // Each node goes into the smallest frame drawn round it: its own, or for
  // a control placed on the window over a frame, that one.
  auto outerFrame = [&](const Node& n) -> Node* {
    Node* best = nullptr;
    for (Node& f : nodes) {
      if (&f == &n || f.control->kind != ControlKind::Frame || !f.rect.Contains(n.rect)) continue;
      if (best == nullptr || best->rect.Contains(f.rect)) best = &f;
    }
    if (best == nullptr && !n.control->container.empty())
      for (Node& f : nodes)
        if (f.control->name == n.control->container) best = &f;
    return best;
  };
  std::vector<Node*> top;
  for (Node& n : nodes) {
    if (Node* frame = outerFrame(n))
      frame->inside.push_back(&n);
    else
      top.push_back(&n);
  }
  // Frames wholly right of every other control on the window come last.
  int edge = INT_MIN;
  for (const Node* n : top)
    if (n->control->kind != ControlKind::Frame) edge = std::max(edge, n->rect.right);
  std::vector<Node*> first, beside;
  for (Node* n : top)
    (n->control->kind == ControlKind::Frame && edge != INT_MIN && n->rect.left >= edge ? beside
                                                                                       : first)
        .push_back(n);
  std::vector<std::string> order;
  ReadRows(first, order);
  ReadRows(beside, order);
  return order;
}

std::string DrawnInside(const Form& form, const Control& c, int* left, int* top) {
  std::string inside = c.container;
  const Rect place = Absolute(form, c);
  if (c.container.empty() && c.kind != ControlKind::Frame) {
    const Control* best = nullptr;
    Rect bestRect;
    for (const Control& f : form.Controls()) {
      if (f.kind != ControlKind::Frame || &f == &c) continue;
      const Rect r = Absolute(form, f);
      if (r.Contains(place) && (best == nullptr || bestRect.Contains(r))) best = &f, bestRect = r;
    }
    if (best != nullptr) inside = best->name;
  }
  const Control* frame = inside.empty() ? nullptr : form.Find(inside);
  const Rect origin = frame != nullptr ? Absolute(form, *frame) : Rect{};
  if (left != nullptr) *left = place.left - origin.left;
  if (top != nullptr) *top = place.top - origin.top;
  return inside;
}

std::string LabelOf(const Form& form, const Control& c) {
  const bool indicator = c.kind == ControlKind::CheckBox || c.kind == ControlKind::OptionButton;
  const bool field = c.kind == ControlKind::TextBox || c.kind == ControlKind::ComboBox;
  // A field's caption is its value; a box with a caption or a name of its
  // own needs no label (the level label "1:" above the entry line is not its name).
  if ((!indicator && !field) || (indicator && !c.caption.empty()) || !c.accessibleName.empty())
    return {};
  const Rect box = Absolute(form, c);
  for (const Control& label : form.Controls()) {
    if (label.kind != ControlKind::Label) continue;
    const Rect l = Absolute(form, label);
    const bool level = l.top < box.bottom && box.top < l.bottom;
    if (indicator && level && l.left >= box.right && l.left - box.right < 240) return label.name;
    if (field && l.top < box.top && box.top - l.bottom < 120 && std::abs(l.left - box.left) <= 120)
      return label.name;
  }
  return {};
}

std::string FocusHeir(const Form& form, std::string_view name) {
  const Control* gone = form.Find(name);
  if (gone == nullptr || (gone->visible && gone->enabled)) return {};
  for (const Control& c : form.Controls())
    if (&c != gone && c.visible && c.enabled && TakesFocus(c.kind) &&
        c.container == gone->container && c.left == gone->left && c.top == gone->top)
      return c.name;
  return {};
}

bool OutOfView(const Form& form, const Control& c) {
  if (form.name != "maincalc" || !c.container.empty()) return false;
  if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem) return false;
  return c.left >= form.width - kBorderTwips;
}

bool PanelsInView(const Form& mainWindow) {
  const Control* panel = mainWindow.Find("Frame1");
  return panel != nullptr && !OutOfView(mainWindow, *panel);
}

bool InView(const Form& form, const Control& c) {
  if (!c.visible || OutOfView(form, c)) return false;
  if (c.container.empty()) return true;
  const Control* frame = form.Find(c.container);
  return frame != nullptr && InView(form, *frame);
}

ClientArea WorkingArea(const Form& form) {
  ClientArea area;
  area.menuBar = MenuBarShown(form);
  area.height = form.height - kCaptionTwips - (area.menuBar ? kMenuBarTwips : 0);
  const int designedWidth = form.width - kBorderTwips;
  area.width = designedWidth;
  const auto onClient = [](const Control& c) {
    return c.container.empty() && c.kind != ControlKind::Menu && c.kind != ControlKind::MenuItem;
  };
  int leftMargin = designedWidth;
  for (const Control& c : form.Controls())
    if (onClient(c)) leftMargin = std::min(leftMargin, c.left);
  for (const Control& c : form.Controls()) {
    if (!onClient(c)) continue;
    // The dialogs' designed heights leave their lowest buttons (Cancel,
    // "Alright, Already!") partly below the window's edge; the working
    // area grows so that every control can be seen and clicked.
    if (form.name != "maincalc")
      area.height = std::max(area.height, c.top + c.height + kDialogMarginTwips);
    // The designed widths, less the frame, cut a few twips off the right
    // edge of the lines and panels that reach it; such a window is widened
    // to leave the same margin on the right as on the left.  A control that
    // starts beyond the edge is one the window keeps out of view on purpose.
    if (c.left < designedWidth && c.left + c.width > designedWidth)
      area.width = std::max(area.width, c.left + c.width + leftMargin);
  }
  return area;
}

ColourPair FixedColours(const Control& c) {
  ColourPair pair{c.fore, c.back};
  if (c.transparent || pair.fore.has_value() == pair.back.has_value()) return pair;
  const bool field = c.kind == ControlKind::TextBox || c.kind == ControlKind::ListBox ||
                     c.kind == ControlKind::ComboBox;
  if (!pair.back) pair.back = field ? Rgb{255, 255, 255} : Rgb{192, 192, 192};
  if (!pair.fore) pair.fore = Rgb{0, 0, 0};
  return pair;
}

std::string RowReading(const StackList& list, int row) {
  if (row < 0 || row >= list.Count()) return "empty";
  const std::string text = TidySpaces(list.Text(row));
  if (text.empty()) return "empty";
  // Level 1 is the last row.
  return "level " + std::to_string(list.Count() - row) + ": " + text;
}

SpokenState TakeSpokenState(Calc& calc) {
  SpokenState s;
  calc.keys.echoed = 0;
  calc.keys.row.clear();
  s.depth = calc.stack.Depth();
  const auto depth = static_cast<std::size_t>(std::max<int>(0, calc.stack.Depth()));
  s.values.assign(calc.stack.Values().begin(),
                  calc.stack.Values().begin() +
                      static_cast<std::ptrdiff_t>(std::min(depth, calc.stack.Values().size())));
  s.level1 = Level1Text(calc);
  s.messageGeneration = calc.messageGeneration;
  s.message = calc.Message();
  s.entry = calc.Entry();
  // While Shift is held its action has not ended: it counts from before
  // Shift went down.
  s.second = calc.keys.shiftHeld ? calc.keys.secondAtShift : Shown(calc, "lblfunction");
  s.radians = calc.RadiansMode != 0;
  s.panels = PanelsInView(calc.maincalc);
  s.labels = calc.ShowStackLabels;
  s.menus = MenuBarShown(calc.maincalc);
  return s;
}

std::string Announcement(const SpokenState& before, Calc& after) {
  const std::string row = after.keys.row;
  const int echoed = after.keys.echoed;
  const SpokenState now = TakeSpokenState(after);
  std::string text = row;
  // Values are compared as stored: the same digits shown can hide a change.
  const bool stackChanged =
      now.depth != before.depth || now.level1 != before.level1 ||
      !std::equal(now.values.begin(), now.values.end(), before.values.begin(), before.values.end(),
                  [](double a, double b) { return a == b || (a != a && b != b); });
  if (stackChanged) Add(text, "level 1: " + now.level1);
  // The screen reader echoes a typed character itself, and a push that
  // empties the line has said what became of it.
  const bool typed = echoed != 0 && now.entry == before.entry + static_cast<char>(echoed);
  if (now.entry != before.entry && !typed && !(now.entry.empty() && stackChanged))
    Add(text, EntryReading(now.entry));
  const bool written = now.messageGeneration != before.messageGeneration;
  const bool news = written && !(now.message == "Ready" && before.message == "Ready");
  if (news) Add(text, TidySpaces(now.message));
  if (!after.keys.shiftHeld)
    AddChange(text, before.second, now.second, "second functions on", "second functions off");
  AddChange(text, before.radians, now.radians, "radians", "degrees");
  AddChange(text, before.panels, now.panels, "panels shown", "panels hidden");
  AddChange(text, before.labels, now.labels, "level labels shown", "level labels hidden");
  AddChange(text, before.menus, now.menus, "menu bar shown", "menu bar hidden");
  return text;
}

}  // namespace quorvel
