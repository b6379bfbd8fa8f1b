#include "tools/script_engine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "calculator.h"
#include "core/invariants.h"
#include "core/stack_store.h"

namespace quorvel {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Splits "word rest" at the first space; rest keeps everything after it.
std::pair<std::string_view, std::string_view> Word(std::string_view line) {
  std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos) return {line, {}};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      switch (n) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += n; break;
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// The US keyboard: which key (virtual-key code) makes a character, and
// whether it needs Shift.
bool KeyForChar(char c, int& code, bool& shift) {
  shift = false;
  if (c >= 'a' && c <= 'z') {
    code = c - 'a' + 65;
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    code = c;
    shift = true;
    return true;
  }
  if (c >= '0' && c <= '9') {
    code = c;
    return true;
  }
  static const char* const kShiftedDigits = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d) {
    if (kShiftedDigits[d] == c) {
      code = '0' + d;
      shift = true;
      return true;
    }
  }
  struct Sign {
    char plain, shifted;
    int code;
  };
  static const Sign kSigns[] = {{';', ':', 186}, {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189},
                                {'.', '>', 190}, {'/', '?', 191}, {'`', '~', 192}, {'[', '{', 219},
                                {'\\', '|', 220}, {']', '}', 221}, {'\'', '"', 222}};
  for (const Sign& s : kSigns) {
    if (s.plain == c || s.shifted == c) {
      code = s.code;
      shift = s.shifted == c;
      return true;
    }
  }
  if (c == ' ') {
    code = vk::Space;
    return true;
  }
  return false;
}

struct NamedKey {
  const char* name;
  int code;
  int character;
};

const NamedKey kNamedKeys[] = {
    {"Enter", vk::Return, 13}, {"Space", vk::Space, 32},     {"Backspace", vk::Back, 8},
    {"Tab", vk::Tab, 9},       {"Esc", vk::Escape, 27},      {"Shift", vk::Shift, 0},
    {"PageUp", vk::PageUp, 0}, {"PageDown", vk::PageDown, 0}, {"End", vk::End, 0},
    {"Home", vk::Home, 0},     {"Insert", vk::Insert, 0},    {"Delete", vk::Delete, 0},
    {"F1", vk::F1, 0},         {"F2", vk::F2, 0},            {"F3", vk::F3, 0},
    {"F4", vk::F4, 0},         {"F5", vk::F5, 0},            {"F6", vk::F6, 0},
    {"F7", vk::F7, 0},         {"F8", vk::F8, 0},            {"F9", vk::F9, 0},
    {"F10", vk::F10, 0},       {"F11", vk::F11, 0},          {"F12", vk::F12, 0},
};

bool ValidUtf8At(std::string_view s, std::size_t i, std::size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int need;
  unsigned int min;
  if (c < 0x80) {
    len = 1;
    return true;
  } else if ((c & 0xE0) == 0xC0) {
    need = 1;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    need = 2;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    need = 3;
    min = 0x10000;
  } else {
    return false;
  }
  if (i + static_cast<std::size_t>(need) >= s.size()) return false;
  unsigned int cp = c & (0x3F >> need);
  for (int k = 1; k <= need; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (n & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  len = static_cast<std::size_t>(need) + 1;
  return true;
}

const char* ButtonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK: return "OK";
    case MsgButtons::OKCancel: return "OKCancel";
    case MsgButtons::YesNo: return "YesNo";
  }
  return "OK";
}

const char* IconName(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return "none";
    case MsgIcon::Exclamation: return "exclamation";
    case MsgIcon::Stop: return "stop";
    case MsgIcon::Question: return "question";
  }
  return "none";
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      std::array<char, 8> buf{};
      std::snprintf(buf.data(), buf.size(), "\\u%04x", c);
      out += buf.data();
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (ValidUtf8At(text, i, len)) {
      out.append(text.substr(i, len));
    } else {
      // A byte that is not UTF-8 is shown as the Latin-1 character it
      // would be, so the line stays valid JSON.
      std::array<char, 8> buf{};
      std::snprintf(buf.data(), buf.size(), "\\u%04x", c);
      out += buf.data();
      len = 1;
    }
    i += len;
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "\"nan\"" : (value < 0 ? "\"-inf\"" : "\"inf\"");
  std::array<char, 40> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), res.ptr);
}

std::vector<KeyEvent> KeyStrokesFor(std::string_view key) {
  bool ctrl = false, shiftMod = false;
  while (true) {
    if (StartsWith(key, "ctrl+") && key.size() > 5) {
      ctrl = true;
      key.remove_prefix(5);
    } else if (StartsWith(key, "shift+") && key.size() > 6) {
      shiftMod = true;
      key.remove_prefix(6);
    } else {
      break;
    }
  }
  int code = 0, character = 0;
  bool shift = false;
  bool found = false;
  for (const NamedKey& k : kNamedKeys) {
    if (key == k.name) {
      code = k.code;
      character = k.character;
      found = true;
      break;
    }
  }
  if (!found) {
    if (key.size() != 1) return {};
    char c = key[0];
    if (shiftMod && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!KeyForChar(c, code, shift)) return {};
    character = static_cast<unsigned char>(c);
  }
  shift = shift || shiftMod;
  if (ctrl && character != 0) {
    // With Ctrl held a letter arrives as its control character.
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
      character &= 0x1F;
  }
  std::vector<KeyEvent> strokes;
  if (shift && code != vk::Shift) strokes.push_back({vk::Shift, true, ctrl, 0});
  strokes.push_back({code, shift || code == vk::Shift, ctrl, character});
  return strokes;
}

ScriptEngine::ScriptEngine(std::string folder)
    : fake(std::move(folder)), calc(MakeCalculator(fake)) {}

void ScriptEngine::EnsureStarted() {
  if (!calc.started) Startup(calc);
}

bool ScriptEngine::RunLine(std::string_view line, std::string& error, std::string& output) {
  notice.clear();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  auto [verb, rest] = Word(line);
  if (verb == "setting") {
    auto [name, text] = Word(rest);
    if (name.empty()) {
      error = "setting needs a NAME";
      return false;
    }
    fake.settings[std::string(name)] = std::string(text);
    fake.settingsKeyExists = true;
    return true;
  }
  if (verb == "store") {
    if (rest == "unavailable") {
      fake.settingsUnavailable = true;
    } else if (rest == "readonly") {
      fake.settingsReadOnly = true;
    } else {
      error = "store takes unavailable or readonly";
      return false;
    }
    return true;
  }
  if (verb == "answer") {
    if (rest == "OK") fake.answers.push_back(MsgAnswer::OK);
    else if (rest == "Cancel") fake.answers.push_back(MsgAnswer::Cancel);
    else if (rest == "Yes") fake.answers.push_back(MsgAnswer::Yes);
    else if (rest == "No") fake.answers.push_back(MsgAnswer::No);
    else {
      error = "answer takes OK, Cancel, Yes or No";
      return false;
    }
    return true;
  }
  if (verb == "clipboard") {
    fake.SetClipboardText(Unescape(rest));
    return true;
  }
  if (verb == "start") {
    EnsureStarted();
    return true;
  }
  if (verb == "dump") {
    EnsureStarted();
    output += DumpJson();
    output += '\n';
    return true;
  }
  EnsureStarted();
  if (verb == "push") {
    PushEntry(calc, rest);
  } else if (verb == "click") {
    if (rest.empty()) {
      error = "click needs a control name";
      return false;
    }
    std::string why;
    if (!Click(calc, rest, &why)) notice = "click " + std::string(rest) + " does nothing: " + why;
  } else if (verb == "key") {
    std::vector<KeyEvent> strokes = KeyStrokesFor(rest);
    if (strokes.empty()) {
      error = "unknown key: " + std::string(rest);
      return false;
    }
    for (const KeyEvent& k : strokes) KeyStroke(calc, k);
  } else if (verb == "type") {
    for (char c : rest) {
      std::vector<KeyEvent> strokes = KeyStrokesFor(c == ' ' ? std::string_view("Space") : std::string_view(&c, 1));
      if (strokes.empty()) {
        error = std::string("cannot type the character ") + c;
        return false;
      }
      for (const KeyEvent& k : strokes) KeyStroke(calc, k);
    }
  } else if (verb == "select") {
    std::vector<int> rows;
    std::istringstream words{std::string(rest)};
    std::string w;
    while (words >> w) {
      int r = 0;
      auto res = std::from_chars(w.data(), w.data() + w.size(), r);
      if (res.ec != std::errc() || res.ptr != w.data() + w.size()) {
        error = "select takes row numbers";
        return false;
      }
      rows.push_back(r);
    }
    SelectRows(calc, rows, rows.empty() ? -1 : rows.back());
  } else if (verb == "choose") {
    auto [name, item] = Word(rest);
    if (name.empty()) {
      error = "choose needs a control name";
      return false;
    }
    if (item.empty()) {
      ChooseItem(calc, name, -1);
    } else if (name == "cmbvars") {
      if (!ChooseItemByText(calc, name, item)) ChooseItem(calc, name, -1);
    } else {
      int row = 0;
      auto res = std::from_chars(item.data(), item.data() + item.size(), row);
      if (res.ec != std::errc() || res.ptr != item.data() + item.size()) {
        error = "choose takes a row number";
        return false;
      }
      ChooseItem(calc, name, row);
    }
  } else if (verb == "check") {
    auto [name, state] = Word(rest);
    if (state != "on" && state != "off") {
      error = "check takes on or off";
      return false;
    }
    SetChecked(calc, name, state == "on");
  } else if (verb == "text") {
    auto [name, text] = Word(rest);
    if (name.empty()) {
      error = "text needs a control name";
      return false;
    }
    SetText(calc, name, text);
  } else if (verb == "activate") {
    ActivateForm(calc, rest);
  } else if (verb == "close") {
    if (rest != "main" && rest != "frmoptions") {
      error = "close takes main or frmoptions";
      return false;
    }
    CloseForm(calc, rest == "main" ? "maincalc" : rest);
  } else {
    error = "unknown command: " + std::string(verb);
    return false;
  }
  return true;
}

std::string ScriptEngine::DumpJson() {
  const Calc& c = calc;
  std::string j = "{";
  auto field = [&](const char* name) {
    if (j.size() > 1) j += ',';
    j += '"';
    j += name;
    j += "\":";
  };
  auto boolean = [](bool b) { return b ? "true" : "false"; };
  field("depth");
  j += std::to_string(c.StackDepth);
  field("height");
  j += std::to_string(c.StackHeight);
  field("values");
  j += '[';
  for (int i = 0; i < c.StackDepth; ++i) {
    if (i) j += ',';
    j += JsonNumber(c.StackValues[static_cast<std::size_t>(i)]);
  }
  j += ']';
  field("rows");
  j += '[';
  for (int r = 0; r < c.lststack.Count(); ++r) {
    if (r) j += ',';
    j += JsonString(c.lststack.Text(r));
  }
  j += ']';
  field("selected");
  j += '[';
  bool first = true;
  for (int r = 0; r < c.lststack.Count(); ++r) {
    if (!c.lststack.Selected(r)) continue;
    if (!first) j += ',';
    first = false;
    j += std::to_string(r);
  }
  j += ']';
  field("current");
  j += std::to_string(c.lststack.current);
  field("top");
  j += std::to_string(c.lststack.top);
  const Form& m = c.maincalc;
  field("entry");
  j += JsonString(m.Find("txtStatus")->caption);
  field("message");
  j += JsonString(m.Find("txterror")->caption);
  field("focus");
  j += JsonString(m.focus);
  field("fix");
  j += std::to_string(c.FixDigits);
  field("radians");
  j += boolean(c.RadiansMode != 0);
  field("undo_depth");
  j += std::to_string(c.UndoDepth);
  field("menubar");
  j += boolean(m.Find("mnufile")->visible);
  field("window");
  j += '[' + std::to_string(m.left) + ',' + std::to_string(m.top) + ',' + std::to_string(m.width) +
       ',' + std::to_string(m.height) + ']';
  field("controls");
  j += '{';
  first = true;
  for (const Control& ctl : m.Controls()) {
    if (!first) j += ',';
    first = false;
    j += JsonString(ctl.name) + ":{\"caption\":" + JsonString(ctl.caption) +
         ",\"visible\":" + boolean(ctl.visible) + ",\"left\":" + std::to_string(ctl.left) +
         ",\"top\":" + std::to_string(ctl.top) + ",\"width\":" + std::to_string(ctl.width) +
         ",\"height\":" + std::to_string(ctl.height);
    if (ctl.kind == ControlKind::MenuItem) j += std::string(",\"checked\":") + boolean(ctl.checked);
    j += '}';
  }
  j += '}';
  field("boxes");
  j += '[';
  for (std::size_t i = boxesSeen_; i < fake.boxes.size(); ++i) {
    const MessageBoxRequest& b = fake.boxes[i];
    if (i > boxesSeen_) j += ',';
    j += "{\"text\":" + JsonString(b.text) + ",\"title\":" + JsonString(b.title) +
         ",\"buttons\":\"" + ButtonsName(b.buttons) + "\",\"icon\":\"" + IconName(b.icon) + "\"}";
  }
  j += ']';
  boxesSeen_ = fake.boxes.size();
  field("beeps");
  j += std::to_string(fake.beeps - beepsSeen_);
  beepsSeen_ = fake.beeps;
  field("clipboard");
  j += JsonString(fake.ClipboardText());
  field("launched");
  j += '[';
  for (std::size_t i = launchedSeen_; i < fake.launched.size(); ++i) {
    if (i > launchedSeen_) j += ',';
    j += '[';
    for (std::size_t a = 0; a < fake.launched[i].size(); ++a) {
      if (a) j += ',';
      j += JsonString(fake.launched[i][a]);
    }
    j += ']';
  }
  j += ']';
  launchedSeen_ = fake.launched.size();
  field("vars");
  j += '[';
  for (int i = 0; i < c.UserVarCount && i < static_cast<int>(c.UserVars.size()); ++i) {
    if (i) j += ',';
    const UserVar& v = c.UserVars[static_cast<std::size_t>(i)];
    j += '[' + JsonString(v.Name) + ',' + JsonNumber(v.Value) + ']';
  }
  j += ']';
  const Control* vars = m.Find("cmbvars");
  field("cmbvars");
  j += '[';
  for (std::size_t i = 0; i < vars->items.size(); ++i) {
    if (i) j += ',';
    j += JsonString(vars->items[i]);
  }
  j += ']';
  field("cmbvars_text");
  j += JsonString(vars->caption);
  field("settings");
  j += '{';
  first = true;
  for (const auto& [name, text] : fake.settings) {
    if (!first) j += ',';
    first = false;
    j += JsonString(name) + ':' + JsonString(text);
  }
  j += '}';
  field("options");
  const Form& o = c.frmoptions;
  j += std::string("{\"loaded\":") + boolean(o.loaded) + ",\"visible\":" + boolean(o.visible);
  for (const Control& ctl : o.Controls()) {
    switch (ctl.kind) {
      case ControlKind::CheckBox:
      case ControlKind::OptionButton:
        j += ',' + JsonString(ctl.name) + ':' + boolean(ctl.checked);
        break;
      case ControlKind::ComboBox:
        j += ',' + JsonString(ctl.name) + ':' + std::to_string(ctl.listIndex);
        break;
      case ControlKind::TextBox:
        j += ',' + JsonString(ctl.name) + ':' + JsonString(ctl.caption);
        break;
      default:
        break;
    }
  }
  j += '}';
  field("about");
  j += std::string("{\"visible\":") + boolean(c.frmabout.visible) + '}';
  field("ended");
  j += boolean(c.ended || fake.ended);
  // "" while every rule of the state holds, so that a replayed failure
  // shows itself in the dump.
  field("broken_rule");
  j += JsonString(CheckInvariants(c));
  j += '}';
  return j;
}

int RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& folder) {
  ScriptEngine engine(folder);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error, output;
    if (!engine.RunLine(line, error, output)) {
      err << "line " << number << ": " << error << "\n";
      return 2;
    }
    if (!engine.notice.empty()) err << "line " << number << ": " << engine.notice << "\n";
    out << output;
  }
  out.flush();
  return 0;
}

}  // namespace quorvel
