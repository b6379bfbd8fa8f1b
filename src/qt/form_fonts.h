// The fonts of a window's controls, turned into Qt fonts with their family
// found once: the designed faces (Arial and its kin) are seldom installed
// under their own names, and Qt would look for each one and fail before it
// tries the stand-ins, again for every control that names it.
#pragma once

#include <QFont>

#include "core/model.h"

namespace quorvel {

// The font of `spec`, on the first of its face and the face's stand-ins
// (QFont::substitutes) that is installed; the face itself when none is.
QFont ResolvedFont(const FontSpec& spec);

}  // namespace quorvel
