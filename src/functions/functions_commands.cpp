#include "functions/functions_commands.h"

#include "core/calc.h"
#include "functions/fraction.h"
#include "functions/function_panel.h"

namespace quorvel {

void RegisterFunctionsCommands(Calc& calc) {
  // Each command is both a button of the panel and an item of the
  // Tools > Functions menu.
  struct Entry {
    const char* button;
    const char* menuItem;
    void (*command)(Calc&);
  };
  static const Entry kCommands[] = {
      {"btntofrac", "mnutoolsfraction", &FractionCommand},
      {"btnquadratic", "mnutoolsquadratic", &QuadraticCommand},
      {"btninterpolate", "mnutoolsinterpolate", &InterpolateCommand},
      {"btncombin", "mnutoolscombine", &CombinationsCommand},
      {"btnpermute", "mnutoolspermute", &PermutationsCommand},
      {"btnfactorial", "mnutoolsfactorial", &FactorialCommand},
      {"btnaverage", "mnutoolsaverage", &AverageCommand},
  };
  for (const Entry& e : kCommands) {
    calc.Register(e.button, e.command);
    calc.Register(e.menuItem, e.command);
  }
}

}  // namespace quorvel
