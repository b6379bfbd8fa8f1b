// The names a fuzz run or the soak can aim its events at.
#pragma once

#include <string>
#include <vector>

namespace quorvel {
class Calc;
}

namespace quorvel::reliability {

// The names a script can aim at, read from the windows' models so that a
// control added later is covered without touching this file.
struct Catalogue {
  std::vector<std::string> clicks;   // every control of the three windows
  std::vector<std::string> buttons;  // the main window's buttons, picked more often
  std::vector<std::string> checks;   // check boxes and option buttons
  std::vector<std::string> combos;   // drop-down lists
  std::vector<std::string> texts;    // text boxes

  // Every control of the three windows of `calc`.
  static Catalogue Of(const Calc& calc);
  // The catalogue of a calculator as it is built, made once.
  static const Catalogue& Shared();
};

}  // namespace quorvel::reliability
