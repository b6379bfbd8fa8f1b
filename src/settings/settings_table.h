// The settings kept between runs, one row each.  The store's rows, the
// load, the save, the options dialog's fill and OK and the exit's choices
// are all read from this table, so a new setting is one row here and its
// control in the dialog's model.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorvel {

class Calc;

// When OK takes a setting from the dialog.  Whatever comes before the
// capacity holds even when the capacity is refused (OK ends there with the
// dialog open); whatever comes after it waits for a capacity it accepts.
enum class OkStep { BeforeCapacity, Capacity, AfterCapacity };

struct Setting {
  std::string_view name;         // the store's value name
  std::string_view defaultText;  // what a first run stores
  // A setting that is on or off: its member, stored as "True" or "False"
  // ("1" reads as true too) and shown by the check box `control`.
  bool Calc::*flag = nullptr;
  // Any other setting: how its stored text becomes the setting and back.
  void (*read)(Calc&, const std::string& text) = nullptr;
  std::string (*write)(const Calc&) = nullptr;
  // The options dialog's control that shows the setting ("" none).
  std::string_view control;
  // What shows a check box's setting in the main window once OK has set
  // its member from the box (null: nothing shows it there).
  void (*show)(Calc&) = nullptr;
  // Any other setting: what the dialog's fill shows, and what OK takes
  // from the dialog (false: the value is refused and OK ends).
  void (*fill)(Calc&) = nullptr;
  bool (*ok)(Calc&) = nullptr;
  OkStep step = OkStep::BeforeCapacity;
  // One of the dialog's "On Exit" choices, which the exit stores even when
  // the user chose not to save the settings.
  bool exitChoice = false;
};

// Every setting, in the order the store reads and writes them.
std::span<const Setting> AllSettings();

}  // namespace quorvel
