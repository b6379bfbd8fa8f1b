/*
 * Builds one ordered JSON object from the calculator's stack, forms and variables and from what
 * the fake platform recorded. Captions, messages and other free text pass through Text, and stack
 * and variable values through Number, because the JSON library throws on invalid UTF-8 and writes
 * NaN and infinities as null. Boxes, beeps and launches are reported relative to the counts passed
 * in, which the caller has to advance after each dump.
 */
#include "tools/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/calc.h"
#include "core/invariants.h"
#include "core/menu_bar.h"
#include "tools/fake_platform.h"

namespace quorvel {

namespace {

// Keys in the order they are written, so that a dump reads the same way
// every time: the stack first, the windows after it, the verdict last.
using Json = nlohmann::ordered_json;

// Tells whether a well-formed UTF-8 sequence starts at byte i, which must lie inside s. len is set
// only on success.
bool ValidUtf8At(std::string_view s, std::size_t i, std::size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // need counts the continuation bytes; min is the smallest code point that requires this length.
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
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for need 1, 2 or 3. For C3 A9,
  // 0x03 shifted left by six, joined with 0x29, gives 0xE9.
  unsigned int cp = c & (0x3F >> need);
  for (int k = 1; k <= need; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (n & 0x3F);
  }
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range and
  // surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  len = static_cast<std::size_t>(need) + 1;
  return true;
}

// JSON holds UTF-8 only: each byte that is not part of a UTF-8 sequence is
// written as the Latin-1 character it would be.
Json Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    if (ValidUtf8At(text, i, len)) {
      out.append(text.substr(i, len));
    } else {
      const auto c = static_cast<unsigned char>(text[i]);
      // Spreads the byte over a two-byte sequence: 0xE9 becomes C3 A9. Bytes below 0x80 do not get
      // here, as ValidUtf8At accepts them.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
      len = 1;
    }
    i += len;
  }
  return out;
}

Json Number(double value) {
  if (std::isfinite(value)) return value;
  // NaN is tested first because it compares false with 0 and would otherwise come out as "inf".
  return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
}

const char* ButtonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK:
      return "OK";
    case MsgButtons::OKCancel:
      return "OKCancel";
    case MsgButtons::YesNo:
      return "YesNo";
  }
  return "OK";
}

const char* IconName(MsgIcon i) {
  switch (i) {
    case MsgIcon::None:
      return "none";
    case MsgIcon::Exclamation:
      return "exclamation";
    case MsgIcon::Stop:
      return "stop";
    case MsgIcon::Question:
      return "question";
  }
  return "none";
}

Json Controls(const Form& form) {
  Json controls = Json::object();
  for (const Control& ctl : form.Controls()) {
    Json c = {{"caption", Text(ctl.caption)},
              {"visible", ctl.visible},
              {"left", ctl.left},
              {"top", ctl.top},
              {"width", ctl.width},
              {"height", ctl.height}};
    if (ctl.kind == ControlKind::MenuItem) c["checked"] = ctl.checked;
    controls[ctl.name] = std::move(c);
  }
  return controls;
}

// The options dialog's state: each box, option and drop-down by its name.
Json Options(const Form& o) {
  Json options = {{"loaded", o.loaded}, {"visible", o.visible}};
  for (const Control& ctl : o.Controls()) {
    const std::string& name = ctl.name;
    // The kind decides the value: a boolean for boxes and option buttons, the row index for a
    // drop-down, a string for a text box. Other kinds are left out.
    switch (ctl.kind) {
      case ControlKind::CheckBox:
      case ControlKind::OptionButton:
        options[name] = ctl.checked;
        break;
      case ControlKind::ComboBox:
        options[name] = ctl.listIndex;
        break;
      case ControlKind::TextBox:
        options[name] = Text(ctl.caption);
        break;
      default:
        break;
    }
  }
  return options;
}

}  // namespace

std::string JsonString(std::string_view text) {
  return Text(text).dump();
}

std::string JsonNumber(double value) {
  return Number(value).dump();
}

std::string DumpState(const Calc& c, FakePlatform& fake, const DumpedSoFar& shown) {
  Json j;
  j["depth"] = c.stack.Depth();
  j["height"] = c.stack.Height();
  // Each list is set to an empty array before its loop, so an empty one is written as [] and its
  // key is still present.
  j["values"] = Json::array();
  for (int i = 0; i < c.stack.Depth(); ++i)
    j["values"].push_back(Number(c.stack.Values()[static_cast<std::size_t>(i)]));
  j["rows"] = Json::array();
  for (int r = 0; r < c.lststack.Count(); ++r) j["rows"].push_back(Text(c.lststack.Text(r)));
  j["selected"] = Json::array();
  for (int r = 0; r < c.lststack.Count(); ++r)
    if (c.lststack.Selected(r)) j["selected"].push_back(r);
  j["current"] = c.lststack.current;
  j["top"] = c.lststack.top;
  const Form& m = c.maincalc;
  // Find's result is used directly, so the main form must hold txtStatus and txterror, and cmbvars
  // further down.
  j["entry"] = Text(m.Find("txtStatus")->caption);
  j["message"] = Text(m.Find("txterror")->caption);
  j["focus"] = Text(m.focus);
  j["fix"] = c.FixDigits;
  j["radians"] = c.RadiansMode != 0;
  j["undo_depth"] = c.stack.UndoDepth();
  j["menubar"] = MenuBarShown(m);
  j["window"] = Json::array({m.left, m.top, m.width, m.height});
  j["controls"] = Controls(m);
  j["boxes"] = Json::array();
  // With shown.boxes at 2 and three boxes recorded, only the one at index 2 is listed. Launches
  // work the same way.
  for (std::size_t i = shown.boxes; i < fake.boxes.size(); ++i) {
    const MessageBoxRequest& b = fake.boxes[i];
    j["boxes"].push_back({{"text", Text(b.text)},
                          {"title", Text(b.title)},
                          {"buttons", ButtonsName(b.buttons)},
                          {"icon", IconName(b.icon)}});
  }
  j["beeps"] = fake.beeps - shown.beeps;
  j["clipboard"] = Text(fake.ClipboardText());
  j["launched"] = Json::array();
  for (std::size_t i = shown.launched; i < fake.launched.size(); ++i) {
    Json args = Json::array();
    for (const std::string& a : fake.launched[i]) args.push_back(Text(a));
    j["launched"].push_back(std::move(args));
  }
  j["vars"] = Json::array();
  // Stops at the smaller of UserVarCount and the vector's size, so a larger count cannot read past
  // the end.
  for (int i = 0; i < c.UserVarCount && i < static_cast<int>(c.UserVars.size()); ++i) {
    const UserVar& v = c.UserVars[static_cast<std::size_t>(i)];
    j["vars"].push_back(Json::array({Text(v.Name), Number(v.Value)}));
  }
  const Control* vars = m.Find("cmbvars");
  j["cmbvars"] = Json::array();
  for (const std::string& item : vars->items) j["cmbvars"].push_back(Text(item));
  j["cmbvars_text"] = Text(vars->caption);
  j["settings"] = Json::object();
  // The name goes through Text as well, since a key with invalid UTF-8 would also make dump()
  // throw.
  for (const auto& [name, text] : fake.settings)
    j["settings"][Text(name).get<std::string>()] = Text(text);
  j["options"] = Options(c.frmoptions);
  j["about"] = {{"visible", c.frmabout.visible}};
  j["ended"] = c.ended || fake.ended;
  // "" while every rule of the state holds, so that a replayed failure
  // shows itself in the dump.
  j["broken_rule"] = Text(CheckInvariants(c));
  return j.dump();
}

}  // namespace quorvel
