/*
 * Looks a face up by exact, case-sensitive name and returns a reference to a list that lives as
 * long as the program, a shared empty one when no name matches.
 */
#include "core/font_faces.h"

namespace quorvel {

const std::vector<std::string>& FontStandIns(std::string_view face) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> arial{"Liberation Sans", "Arimo", "DejaVu Sans"};
  static const std::vector<std::string> narrow{"Liberation Sans Narrow", "Liberation Sans",
                                               "DejaVu Sans Condensed"};
  static const std::vector<std::string> sansSerif{"Liberation Sans", "DejaVu Sans", "Sans Serif"};
  if (face == "Arial") return arial;
  if (face == "Arial Narrow") return narrow;
  if (face == "MS Sans Serif") return sansSerif;
  return none;
}

}  // namespace quorvel
