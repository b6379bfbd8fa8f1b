/*
 * Ties the names of the entry buttons to the functions that carry them out.
 */
#include "entry/entry_commands.h"

#include <string>

#include "core/calc.h"
#include "entry/editing.h"
#include "entry/enter.h"

namespace quorvel {

void RegisterEntryCommands(Calc& calc) {
  for (int digit = 0; digit <= 9; ++digit) {
    // The digit is captured by value because the lambda outlives the loop: "btnnumber(7)" calls
    // DigitCommand with 7.
    calc.Register("btnnumber(" + std::to_string(digit) + ")",
                  [digit](Calc& c) { DigitCommand(c, digit); });
  }
  calc.Register("btndot", DotCommand);
  calc.Register("btneex", ExponentCommand);
  calc.Register("btnspace", SpaceCommand);
  calc.Register("btnsign", SignCommand);
  calc.Register("btnback", BackCommand);
  calc.Register("btnpi", PiCommand);
  calc.Register("btnenter", EnterCommand);
}

}  // namespace quorvel
