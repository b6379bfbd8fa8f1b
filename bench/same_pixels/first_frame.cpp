// Writes the first frame of the calculator's main window as a table for
// the same-pixels yardstick (same_pixels_main.cpp): every control the
// window shows at start, with its place, caption, font and colours, and
// the menu bar's titles, taken from the calculator's own model after a
// start with the benchmark's settings.  The yardstick is compiled from the
// table, so it follows the window whenever the window's design changes.
//
//   quorvel_first_frame SETTINGS.conf OUTPUT.inc
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calculator.h"
#include "core/accessible.h"
#include "core/calc.h"
#include "tools/fake_platform.h"

namespace {

using quorvel::Control;
using quorvel::ControlKind;
using quorvel::FontSpec;
using quorvel::Form;

// A C++ string literal; octal escapes, so that no following character can
// be taken into an escape.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20 || ch >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", ch);
      out += escape;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
      return "Kind::Button";
    case ControlKind::TextBox:
      return "Kind::TextBox";
    case ControlKind::ListBox:
      return "Kind::ListBox";
    case ControlKind::ComboBox:
      return "Kind::ComboBox";
    case ControlKind::Frame:
      return "Kind::Frame";
    case ControlKind::CheckBox:
      return "Kind::CheckBox";
    case ControlKind::OptionButton:
      return "Kind::OptionButton";
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
      break;
  }
  return "Kind::Label";
}

std::string Font(const FontSpec& f) {
  std::ostringstream out;
  out << "{" << Literal(f.face) << ", " << f.points << ", " << (f.bold ? "true" : "false") << ", "
      << (f.italic ? "true" : "false") << "}";
  return out.str();
}

std::string Colour(const std::optional<quorvel::Rgb>& c) {
  if (!c) return "{false, 0, 0, 0}";
  return "{true, " + std::to_string(c->r) + ", " + std::to_string(c->g) + ", " +
         std::to_string(c->b) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvel_first_frame SETTINGS.conf OUTPUT.inc\n";
    return 2;
  }
  quorvel::FakePlatform platform(".");
  // The settings the benchmark starts the program with, as key=value lines.
  std::ifstream conf(argv[1]);
  if (!conf) {
    std::cerr << "quorvel_first_frame: cannot read " << argv[1] << "\n";
    return 1;
  }
  for (std::string line; std::getline(conf, line);) {
    const auto equals = line.find('=');
    if (line.empty() || line[0] == '[' || equals == std::string::npos) continue;
    platform.settings[line.substr(0, equals)] = line.substr(equals + 1);
  }
  platform.settingsKeyExists = true;
  quorvel::Calc calc = quorvel::MakeCalculator(platform);
  quorvel::Startup(calc);
  const Form& form = calc.maincalc;
  if (!platform.boxes.empty() || !form.visible) {
    std::cerr << "quorvel_first_frame: the calculator did not start to its window\n";
    return 1;
  }

  std::ostringstream out;
  const quorvel::ClientArea area = quorvel::WorkingArea(form);
  out << "// Written by quorvel_first_frame from the calculator's model: do not edit.\n";
  out << "constexpr FrameWindow kWindow{" << Literal(form.caption) << ", " << form.left << ", "
      << form.top << ", " << area.width << ", " << area.height << "};\n";
  out << "constexpr FrameFont kCommonFont" << Font(quorvel::CommonFont(form)) << ";\n";
  out << "constexpr const char* kMenus[] = {";
  for (const Control& c : form.Controls())
    if (c.kind == ControlKind::Menu && c.container.empty() && c.visible && area.menuBar)
      out << Literal(c.caption) << ", ";
  out << "nullptr};\n";

  // The controls in the form's order, which is the order the window stacks
  // them in; a control inside a frame names the frame's row.
  std::vector<std::string> rows;
  out << "constexpr FrameControl kControls[] = {\n";
  for (const Control& c : form.Controls()) {
    if (c.kind == ControlKind::Menu || c.kind == ControlKind::MenuItem || !quorvel::InView(form, c))
      continue;
    int parent = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == c.container) parent = static_cast<int>(i);
    const Control* frame = c.container.empty() ? nullptr : form.Find(c.container);
    const FontSpec& inherited = frame != nullptr ? frame->font : quorvel::CommonFont(form);
    const quorvel::ColourPair colours = quorvel::FixedColours(c);
    std::string items;
    if (c.kind == ControlKind::ListBox)
      for (int row = 0; row < calc.lststack.Count(); ++row) items += calc.lststack.Text(row) + '\n';
    else
      for (const std::string& item : c.items) items += item + '\n';
    out << "    {" << KindName(c.kind) << ", " << parent << ", " << Literal(c.caption) << ", "
        << c.left << ", " << c.top << ", " << c.width << ", " << c.height << ", "
        << (quorvel::SameFont(c.font, inherited) ? "false" : "true") << ", " << Font(c.font) << ", "
        << Colour(colours.fore) << ", " << Colour(colours.back) << ", "
        << (c.transparent ? "true" : "false") << ", " << (c.enabled ? "true" : "false") << ", "
        << (c.locked ? "true" : "false") << ", " << (c.border ? "true" : "false") << ", "
        << static_cast<int>(c.align) << ", " << c.rowHeight << ", " << Literal(items) << ", "
        << c.listIndex << ", " << (c.checked ? "true" : "false") << ", "
        << (c.name == form.focus ? "true" : "false") << "},\n";
    rows.push_back(c.name);
  }
  out << "};\n";

  std::ofstream file(argv[2]);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "quorvel_first_frame: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
