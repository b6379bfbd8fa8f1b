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
void RefreshStack(Calc& calc, bool rebuild = false);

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

// Switches between the layouts with and without the level labels and sets
// ShowStackLabels to match.  Showing moves the list 180 twips right of
// where it stands; hiding puts it back at 60.
void SetStackLabels(Calc& calc, bool show);

}  // namespace quorvel
