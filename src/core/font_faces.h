// The faces the windows name, and the ones that stand in for each where a
// system lacks it (Arial is seldom installed under its own name on Linux,
// nor under wine).  Every renderer takes the first one installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The stand-ins for `face`, best first; empty for a face without any.
const std::vector<std::string>& FontStandIns(std::string_view face);

}  // namespace quorvel
