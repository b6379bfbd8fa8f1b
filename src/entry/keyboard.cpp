#include "entry/keyboard.h"

#include "core/calc.h"

namespace quorvel {

void RegisterKeyboard(Calc& calc) { (void)calc; }

}  // namespace quorvel
