// The rules that hold after every event, written once so that tests,
// fuzzers and the soak can check them after each step.
#pragma once

#include <string>

namespace quorvel {

class Calc;

// Answers "" when every rule holds, else a description of the first that
// does not.
std::string CheckInvariants(const Calc& calc);

}  // namespace quorvel
