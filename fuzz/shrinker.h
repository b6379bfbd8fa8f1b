// Shrinks a failing list of events to the few lines that still fail.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel::reliability {

// Delta debugging over the lines: the shortest list it can find (each line
// needed) on which `fails` still answers true.
std::vector<std::string> Reduce(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string>&)>& fails);

}  // namespace quorvel::reliability
