// The stack display: which row shows which level, the FIX mask, the two
// layouts of the level labels, and the indicators beside the list.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

class Calc;

// The text of a value under the current FixDigits mask.
std::string MaskedText(const Calc& calc, double value);

// Redraws every row.  Update mode rewrites the rows in place (the row count
// must already be right); rebuild mode empties the list and adds them anew.
enum class Redraw { InPlace, Rebuild };
void RefreshStack(Calc& calc, Redraw mode = Redraw::InPlace);

// After the whole stack was exchanged (Undo): gives the picture of a
// rebuild, selection cleared, but rewrites only the rows whose value
// differs from `oldValues` / `oldDepth`, the stack the list showed.
void RedrawAfterExchange(Calc& calc, const std::vector<double>& oldValues, int oldDepth);

// Number of rows the list holds for the current depth.
int ListRowCount(const Calc& calc);

// The indicators, each derived from the state by its one writer: DEG or
// RAD as RadiansMode says, and "FIX: n" shown while FixDigits is not 0.
void ShowAngleMode(Calc& calc);
void ShowFixLabel(Calc& calc);

// The two layouts of the list's left edge: with the level labels beside
// it, and without them, the list widened to the window's left margin.
inline constexpr int kListLeftWithLabels = 240, kListWidthWithLabels = 2592;
inline constexpr int kListLeftAlone = 60, kListWidthAlone = 2772;

// Lays out the level labels and the list as ShowStackLabels says; the one
// writer of that layout, so laying it out twice leaves it as once.
void LayOutStackLabels(Calc& calc);

// Sets ShowStackLabels and lays the labels out to match.
void SetStackLabels(Calc& calc, bool show);

}  // namespace quorvel
