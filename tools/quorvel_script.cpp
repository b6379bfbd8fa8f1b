// quorvel-script: runs the calculator headless from a script of events and
// prints its state as JSON wherever the script says `dump`.
//
//   quorvel-script [SCRIPT]     (standard input when no file is named)
#include <fstream>
#include <iostream>

#include "tools/script_engine.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: quorvel-script [SCRIPT]\n";
    return 2;
  }
  if (argc == 2) {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::cerr << "quorvel-script: cannot open " << argv[1] << "\n";
      return 2;
    }
    return quorvel::RunScript(in, std::cout, std::cerr);
  }
  return quorvel::RunScript(std::cin, std::cout, std::cerr);
}
