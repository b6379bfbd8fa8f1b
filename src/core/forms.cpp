// The designed state of the three windows: every control at its place.
#include <string>

#include "core/calc.h"
#include "core/paste_separators.h"
#include "core/stack_display.h"

namespace quorvel {

namespace {

Control Make(ControlKind kind, std::string name, std::string caption, int left, int top, int width,
             int height, bool visible = true) {
  Control c;
  c.kind = kind;
  c.name = std::move(name);
  c.caption = std::move(caption);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.visible = visible;
  return c;
}

Control Button(std::string name, std::string caption, int left, int top, int width, int height,
               bool visible = true) {
  return Make(ControlKind::Button, std::move(name), std::move(caption), left, top, width, height,
              visible);
}

Control Indicator(std::string name, std::string caption, int left, bool visible) {
  Control c = Make(ControlKind::Label, std::move(name), std::move(caption), left, 1860, 615, 255,
                   visible);
  c.border = true;
  c.align = Align::Center;
  return c;
}

Control Item(std::string name, std::string caption, std::string menu, bool visible = true) {
  Control c = Make(ControlKind::MenuItem, std::move(name), std::move(caption), 0, 0, 0, 0, visible);
  c.container = std::move(menu);
  return c;
}

Control Menu(std::string name, std::string caption, std::string parent, bool visible) {
  Control c = Make(ControlKind::Menu, std::move(name), std::move(caption), 0, 0, 0, 0, visible);
  c.container = std::move(parent);
  return c;
}

Control In(Control c, std::string container) {
  c.container = std::move(container);
  return c;
}

}  // namespace

void BuildMainWindow(Form& f) {
  f = Form{};
  f.name = "maincalc";
  f.caption = "Quorvel v. 1.02";
  f.left = 5985;
  f.top = 2460;
  f.width = 2910;
  f.height = 5895;

  Control err = Make(ControlKind::TextBox, "txterror", "Ready", 60, 60, 2772, 315);
  err.font.points = 8.25;
  err.locked = true;
  err.back = Rgb{192, 192, 192};
  err.fore = Rgb{0, 0, 192};
  f.Add(err);

  Control list = Make(ControlKind::ListBox, "lststack", "", kListLeftWithLabels, 360,
                      kListWidthWithLabels, 1104);
  list.back = Rgb{255, 255, 255};
  list.fore = Rgb{64, 0, 64};
  // One row per level label, so that "1:" stands beside level 1 and six
  // rows fill the list.
  list.rowHeight = 180;
  f.Add(list);

  for (int i = 0; i < Calc::DisplayRows; ++i) {
    Control label = Make(ControlKind::Label, "lblstacknums(" + std::to_string(i) + ")",
                         std::to_string(i + 1) + ":", 60, 1260 - 180 * i, 135, 210);
    label.font.points = 8.25;
    label.font.bold = true;
    label.align = Align::Right;
    label.autosize = true;
    label.transparent = true;
    f.Add(label);
  }

  Control entry = Make(ControlKind::TextBox, "txtStatus", "Text1", 60, 1500, 2772, 324);
  entry.font.points = 8.25;
  entry.enabled = false;
  entry.locked = true;
  entry.fore = Rgb{64, 64, 64};
  f.Add(entry);

  f.Add(Indicator("lbldeg", "DEG", 60, true));
  f.Add(Indicator("lblrad", "RAD", 60, false));
  f.Add(Indicator("lblfix", "FIX: ", 720, false));
  f.Add(Indicator("lblfunction", "2nd", 1380, false));

  f.Add(Button("btnfunctions", "FCN->", 2160, 1860, 672, 312));
  f.Add(Button("Command1", "stack", 2160, 1860, 672, 312, false));
  f.Add(Button("btntorad", "->Rad", 60, 2280, 552, 312));
  f.Add(Button("btntodeg", "->Deg", 720, 2280, 552, 312));
  f.Add(Button("btnabout", "&About...", 1440, 2280, 1392, 312));
  f.Add(Button("btnoptions", "Options...", 1440, 2280, 1392, 312, false));
  f.Add(Button("btnsquare", "x^2", 60, 2640, 492, 312));
  f.Add(Button("btnsqrt", "sqrt", 660, 2640, 492, 312));
  f.Add(Button("btnswap", "&swap", 1260, 2640, 492, 312));
  f.Add(Button("btnangle", "Rad/Deg", 1920, 2640, 912, 312));
  f.Add(Button("btnnatlog", "Ln", 60, 3000, 432, 312));
  f.Add(Button("btnexp", "e^x", 60, 3000, 432, 312, false));
  f.Add(Button("btnlog", "Log", 600, 3000, 432, 312));
  f.Add(Button("btn10x", "10^x", 600, 3000, 432, 312, false));
  f.Add(Button("btnpower", "Y^X", 1140, 3000, 432, 312));
  f.Add(Button("btnxrooty", "xrty", 1140, 3000, 432, 312, false));
  f.Add(Button("btninvert", "1/X", 1680, 3000, 492, 312));
  f.Add(Button("btnfix", "FI&X", 2280, 3000, 552, 312));
  f.Add(Button("btnsin", "sin", 60, 3360, 432, 312));
  f.Add(Button("btnasin", "asin", 60, 3360, 432, 312, false));
  f.Add(Button("btncos", "cos", 600, 3360, 432, 312));
  f.Add(Button("btnacos", "acos", 600, 3360, 432, 312, false));
  f.Add(Button("btntan", "tan", 1140, 3360, 432, 312));
  f.Add(Button("btnatan", "atan", 1140, 3360, 432, 312, false));
  f.Add(Button("btnenter", "ENTER", 1680, 3360, 1152, 312));
  Control pi = Button("btnpi", "\xCF\x80", 60, 3720, 432, 312);  // the Greek letter pi, UTF-8
  pi.font.points = 8.25;
  f.Add(pi);
  f.Add(Button("btnsign", "+/-", 600, 3720, 432, 312));
  f.Add(Button("btneex", "EEX", 1140, 3720, 432, 312));
  f.Add(Button("btnback", "<--", 1680, 3720, 492, 312));
  f.Add(Button("btnundo", "Undo", 2280, 3720, 552, 312));
  f.Add(Button("btnnumber(7)", "7", 60, 4080, 432, 312));
  f.Add(Button("btnnumber(8)", "8", 600, 4080, 432, 312));
  f.Add(Button("btnnumber(9)", "9", 1140, 4080, 432, 312));
  f.Add(Button("btndivide", "/", 1680, 4080, 492, 312));
  f.Add(Button("btnclear", "&clear", 2280, 4080, 552, 672));
  f.Add(Button("btnnumber(4)", "4", 60, 4440, 432, 312));
  f.Add(Button("btnnumber(5)", "5", 600, 4440, 432, 312));
  f.Add(Button("btnnumber(6)", "6", 1140, 4440, 432, 312));
  f.Add(Button("btntimes", "X", 1680, 4440, 492, 312));
  f.Add(Button("btnnumber(1)", "1", 60, 4800, 432, 312));
  f.Add(Button("btnnumber(2)", "2", 600, 4800, 432, 312));
  f.Add(Button("btnnumber(3)", "3", 1140, 4800, 432, 312));
  f.Add(Button("btnminus", "-", 1680, 4800, 492, 312));
  f.Add(Button("btnexit", "Exit", 2280, 4800, 552, 672));
  f.Add(Button("btnnumber(0)", "0", 60, 5160, 432, 312));
  f.Add(Button("btndot", ".", 600, 5160, 432, 312));
  f.Add(Button("btnspace", "Spc", 1140, 5160, 432, 312));
  f.Add(Button("btnplus", "+", 1680, 5160, 492, 312));

  f.Add(Make(ControlKind::Frame, "Frame2", "Variables", 2940, 60, 1452, 2832));
  Control combo = In(Make(ControlKind::ComboBox, "cmbvars", "", 120, 240, 1152, 264), "Frame2");
  combo.font = FontSpec{"Arial Narrow", 7.5, true, false};
  f.Add(combo);
  f.Add(In(Button("btntypevar1", "Type", 60, 600, 612, 372), "Frame2"));
  f.Add(In(Button("btnclearvar1", "Clear", 720, 600, 612, 372), "Frame2"));
  f.Add(In(Button("btnentervar1", "Enter", 60, 1020, 612, 372), "Frame2"));
  f.Add(In(Button("btnstore", "Store", 720, 1020, 612, 372), "Frame2"));
  f.Add(In(Button("btnclear_all_vars", "Clear All", 180, 1440, 1032, 372), "Frame2"));
  f.Add(In(Button("btnsavevars", "Save To File", 180, 1860, 1032, 372), "Frame2"));
  f.Add(In(Button("btnloadvars", "Load From File", 180, 2280, 1032, 372), "Frame2"));

  f.Add(Make(ControlKind::Frame, "Frame1", "Functions", 2940, 3000, 1452, 2472));
  f.Add(In(Button("btntofrac", "->Fraction", 180, 300, 1032, 372), "Frame1"));
  f.Add(In(Button("btnquadratic", "Quadratic", 180, 720, 1032, 372), "Frame1"));
  f.Add(In(Button("btninterpolate", "Interpolate", 180, 1140, 1032, 372), "Frame1"));
  f.Add(In(Button("btncombin", "n[C]", 120, 1560, 552, 372), "Frame1"));
  f.Add(In(Button("btnpermute", "n[P]", 720, 1560, 552, 372), "Frame1"));
  f.Add(In(Button("btnfactorial", "!", 120, 1980, 552, 372), "Frame1"));
  f.Add(In(Button("btnaverage", "AVG", 720, 1980, 552, 372), "Frame1"));

  f.Add(Menu("mnufile", "&File", "", false));
  f.Add(Item("mnuabout", "&About", "mnufile"));
  f.Add(Item("mnuhelp", "&Help", "mnufile"));
  f.Add(Item("mnufileexit", "E&xit", "mnufile"));
  f.Add(Menu("mnuedit", "&Edit", "", false));
  f.Add(Item("mnueditselall", "Select &All", "mnuedit"));
  f.Add(Item("mnueditcopy", "&Copy", "mnuedit"));
  f.Add(Item("mnueditpaste", "&Paste", "mnuedit"));
  f.Add(Item("mnueditcut", "Cu&t", "mnuedit"));
  f.Add(Menu("mnutools", "Tools", "", false));
  f.Add(Menu("mnutoolsfunctions", "Functions", "mnutools", true));
  f.Add(Item("mnutoolsfraction", "ToFraction", "mnutoolsfunctions"));
  f.Add(Item("mnutoolsaverage", "Average", "mnutoolsfunctions"));
  f.Add(Item("mnutoolsinterpolate", "Interpolate", "mnutoolsfunctions"));
  f.Add(Item("mnutoolscombine", "Combinations", "mnutoolsfunctions"));
  f.Add(Item("mnutoolspermute", "Permute", "mnutoolsfunctions"));
  f.Add(Item("mnutoolsfactorial", "Factorial", "mnutoolsfunctions"));
  f.Add(Item("mnutoolsquadratic", "Quadratic", "mnutoolsfunctions"));
  f.Add(Item("mnusecond", "2nd Function", "mnutools")).checkMark = true;
  f.Add(Item("mnuoptions", "&Options", "mnutools"));

  // Descriptions for screen readers where a caption says little by itself.
  struct Described {
    const char* name;
    const char* text;
  };
  static const Described kDescriptions[] = {
      {"btnxrooty", "x-th root of y"},
      {"btnpower", "y to the power x"},
      {"btnsquare", "square"},
      {"btnsqrt", "square root"},
      {"btninvert", "reciprocal"},
      {"btnexp", "e to the power x"},
      {"btn10x", "ten to the power x"},
      {"btnnatlog", "natural logarithm"},
      {"btnlog", "decimal logarithm"},
      {"btncombin", "combinations of n things k at a time"},
      {"btnpermute", "permutations of n things k at a time"},
      {"btnfactorial", "factorial"},
      {"btnaverage", "total and average"},
      {"btnback", "backspace, or drop level 1 or the selected rows"},
      {"btneex", "exponent mark"},
      {"btnsign", "change sign"},
      {"btnspace", "separate values on the entry line"},
      {"btnpi", "push pi"},
      {"btntimes", "multiply"},
      {"btnfix", "fix the number of decimals shown"},
      {"btnfunctions", "show or hide the variables and functions panels"},
      {"btntorad", "convert degrees to radians"},
      {"btntodeg", "convert radians to degrees"},
      {"btnangle", "switch between degrees and radians"},
      {"btntofrac", "show as a fraction"},
      {"txterror", "message line"},
      {"txtStatus", "entry line"},
      {"lststack", "stack, level 1 last"},
      {"btndivide", "divide"},
      {"btnminus", "subtract"},
      {"btnplus", "add"},
      {"btndot", "decimal point"},
      {"btnundo", "undo, or redo what undo took back"},
      {"btnenter", "push the entry line onto the stack"},
      {"lblfunction", "second functions are on"},
      {"lblfix", "decimals fixed"},
      {"lbldeg", "angles in degrees"},
      {"lblrad", "angles in radians"},
      {"cmbvars", "variable names"},
      {"Command1", "stack dump"},
      {"btntypevar1", "type the chosen variable's name on the entry line"},
      {"btnclearvar1", "remove the chosen variable"},
      {"btnentervar1", "push the chosen variable's value"},
      {"btnstore", "store level 1 under the name on the entry line or the chosen name"},
      {"btnclear_all_vars", "remove all variables"},
  };
  for (const Described& d : kDescriptions) f[d.name].description = d.text;

  // What a screen reader calls a control whose caption is a symbol or an
  // abbreviation; the caption itself is then said as its description.
  static const Described kNames[] = {
      {"txterror", "message line"},
      {"lststack", "stack"},
      {"lblstacknums(0)", "level 1"},
      {"lblstacknums(1)", "level 2"},
      {"lblstacknums(2)", "level 3"},
      {"lblstacknums(3)", "level 4"},
      {"lblstacknums(4)", "level 5"},
      {"lblstacknums(5)", "level 6"},
      {"txtStatus", "entry line"},
      {"lbldeg", "degrees"},
      {"lblrad", "radians"},
      {"lblfunction", "second functions"},
      {"Command1", "stack dump"},
      {"btntorad", "to radians"},
      {"btntodeg", "to degrees"},
      {"btnsquare", "square"},
      {"btnsqrt", "square root"},
      {"btnangle", "degrees or radians"},
      {"btnnatlog", "natural logarithm"},
      {"btnexp", "e to the power x"},
      {"btnlog", "common logarithm"},
      {"btn10x", "ten to the power x"},
      {"btnpower", "y to the power x"},
      {"btnxrooty", "x-th root of y"},
      {"btninvert", "reciprocal"},
      {"btnfix", "fix decimals"},
      {"btnsin", "sine"},
      {"btnasin", "arcsine"},
      {"btncos", "cosine"},
      {"btnacos", "arccosine"},
      {"btntan", "tangent"},
      {"btnatan", "arctangent"},
      {"btnenter", "enter"},
      {"btnpi", "pi"},
      {"btnsign", "change sign"},
      {"btneex", "enter exponent"},
      {"btnback", "backspace or drop"},
      {"btndivide", "divide"},
      {"btntimes", "multiply"},
      {"btnminus", "subtract"},
      {"btndot", "decimal point"},
      {"btnspace", "space"},
      {"btnplus", "add"},
      {"cmbvars", "variable"},
      {"btntypevar1", "type variable"},
      {"btnclearvar1", "clear variable"},
      {"btnentervar1", "enter variable"},
      {"btnstore", "store variable"},
      {"btnclear_all_vars", "clear all variables"},
      {"btnsavevars", "save variables to file"},
      {"btnloadvars", "load variables from file"},
      {"btntofrac", "to fraction"},
      {"btnquadratic", "quadratic roots"},
      {"btncombin", "n choose k"},
      {"btnpermute", "k-permutations of n"},
      {"btnfactorial", "factorial"},
      {"btnaverage", "total and average"},
  };
  for (const Described& d : kNames) f[d.name].accessibleName = d.text;
}

void BuildOptionsDialog(Form& f) {
  f = Form{};
  f.name = "frmoptions";
  f.caption = "Quorvel Options";
  f.left = 3900;
  f.top = 1785;
  f.width = 5625;
  f.height = 4860;
  f.closeBox = true;
  const FontSpec dialogFont{"MS Sans Serif", 8.25, false, false};
  auto add = [&](ControlKind kind, const char* name, const char* caption, const char* container,
                 int left, int top, int width, int height) -> Control& {
    Control c = Make(kind, name, caption, left, top, width, height);
    c.container = container;
    c.font = dialogFont;
    return f.Add(c);
  };
  using K = ControlKind;
  add(K::Frame, "frameonexit", "On Exit", "", 60, 60, 2412, 1692).font = FontSpec{"Arial", 7.5};
  add(K::Label, "Label4", "Prompt ", "frameonexit", 780, 360, 732, 252);
  add(K::Label, "Label3", "Save Stack Values", "frameonexit", 780, 660, 1452, 312);
  add(K::Label, "Label1", "Save Settings", "frameonexit", 780, 1020, 1152, 252);
  add(K::CheckBox, "chksavevars", "", "frameonexit", 420, 1380, 192, 192).description =
      "Save Variables";
  add(K::Label, "Label6", "Save Variables", "frameonexit", 780, 1380, 1212, 252);
  add(K::CheckBox, "chkpromptonexit", "", "", 480, 360, 192, 252).description = "Prompt";
  add(K::CheckBox, "chksavestack", "", "", 480, 720, 192, 192).description = "Save Stack Values";
  add(K::CheckBox, "chksavesettings", "", "", 480, 1080, 192, 192).description = "Save Settings";
  add(K::Frame, "frmgeneral", "General", "", 2820, 60, 2412, 1512);
  add(K::CheckBox, "chkbeeponerrors", "", "frmgeneral", 420, 300, 192, 192).description =
      "Beep on Errors";
  add(K::Label, "Label2", "Beep on Errors", "frmgeneral", 840, 300, 1212, 312);
  add(K::CheckBox, "chkshowmenu", "", "frmgeneral", 420, 660, 192, 192).description =
      "Show Menu Bar";
  add(K::Label, "Label5", "Show Menu Bar", "frmgeneral", 840, 660, 1272, 252);
  add(K::CheckBox, "chkstacknums", "", "frmgeneral", 420, 1020, 192, 192).description =
      "Show Stack Labels";
  add(K::Label, "lblstacknumbers", "Show Stack Labels", "frmgeneral", 840, 1020, 1452, 192);
  add(K::Frame, "framecalcs", "Startup", "", 60, 2040, 3192, 1392);
  add(K::Label, "lbldig2", "Display Digits:", "framecalcs", 300, 300, 1212, 252);
  Control& fix = add(K::ComboBox, "cmbfixdigits", "", "framecalcs", 300, 600, 552, 288);
  for (int i = 0; i <= 15; ++i) fix.items.push_back(std::to_string(i));
  fix.description = "Display Digits";
  add(K::Frame, "frameangle", "Angle Mode:", "framecalcs", 1620, 300, 1152, 792);
  Control& deg = add(K::OptionButton, "optdegrees", "", "frameangle", 120, 240, 192, 192);
  deg.checked = true;
  deg.description = "Degrees";
  add(K::Label, "lbldeg", "Degrees", "frameangle", 360, 240, 672, 192);
  add(K::OptionButton, "optradians", "", "frameangle", 120, 480, 192, 192).description = "Radians";
  add(K::Label, "lblrads", "Radians", "frameangle", 360, 480, 672, 192);
  add(K::Frame, "framestack", "Stack Size", "", 3600, 2040, 1632, 1392);
  add(K::TextBox, "txtstacksize", "", "framestack", 180, 240, 1092, 312).description =
      "Stack Size";
  add(K::Label, "Label7", "(Max 1024 )", "framestack", 180, 600, 1272, 252);
  add(K::Frame, "Frame1", "Pasting and Exporting", "", 60, 3660, 3132, 1092);
  add(K::Label, "Label8", "Separate Stack Values using:", "Frame1", 420, 300, 2172, 312);
  Control& sep = add(K::ComboBox, "cmbdelimeter", "", "Frame1", 420, 540, 1092, 288);
  for (const PasteSeparator& s : kPasteSeparators) sep.items.emplace_back(s.row);
  sep.description = "Separate Stack Values using";
  add(K::Button, "btnok", "OK", "", 3720, 3780, 1392, 372).isDefault = true;
  add(K::Button, "btncancel", "Cancel", "", 3720, 4320, 1392, 372).isCancel = true;
}

void BuildAboutWindow(Form& f) {
  f = Form{};
  f.name = "frmabout";
  f.caption = "About Quorvel";
  f.left = 4245;
  f.top = 4140;
  f.width = 7335;
  f.height = 4950;
  f.modal = true;
  const FontSpec windowFont{"MS Sans Serif", 8.25, false, false};
  Control image = Make(ControlKind::Picture, "Image1", "", 180, 180, 915, 855);
  image.description = "Quorvel";
  f.Add(image);
  Control title = Make(ControlKind::Label, "Label1", "Quorvel Version 1.02", 1620, 180, 2475, 255);
  title.align = Align::Center;
  title.font = FontSpec{"Arial", 10.5, true, true};
  f.Add(title);
  Control date = Make(ControlKind::Label, "lbldate", "July 15, 1996", 1920, 780, 1815, 255);
  date.align = Align::Center;
  date.transparent = true;
  date.font = FontSpec{"MS Sans Serif", 8.25, true, true};
  f.Add(date);
  Control about = Make(ControlKind::Label, "lblabout",
                       "Quorvel is an RPN, multifunction  calculator that is designed for  power "
                       "users who need the functionality of scientific calculator on their "
                       "desktop.  ",
                       180, 1500, 6975, 915);
  about.transparent = true;
  about.font = windowFont;
  f.Add(about);
  Control ok = Make(ControlKind::Button, "btnok", "Alright, Already!", 2520, 4320, 2115, 495);
  ok.font = windowFont;
  ok.isDefault = true;
  f.Add(ok);
}

}  // namespace quorvel
