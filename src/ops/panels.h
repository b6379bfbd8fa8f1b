// Commands that change the main window rather than the stack: FIX (the
// display mask), the window width toggle and the second-function panel.
#pragma once

namespace quorvel {

class Calc;

void FixCommand(Calc& calc);             // btnfix
void FunctionsWidthCommand(Calc& calc);  // btnfunctions: "FCN->" / "FCN<-"
void SecondFunctionToggle(Calc& calc);   // the Shift key and "2nd Function"

}  // namespace quorvel
