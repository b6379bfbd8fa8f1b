/*
 * Shrinks by trial deletion: cuts the list into chunks, drops one at a time and keeps the first
 * shorter list that still fails, halving the chunk size when none can go.
 */
#include "fuzz/shrinker.h"

#include <algorithm>
#include <cstddef>

namespace quorvel::reliability {

// The full list is never tested, so the caller must pass one that already fails.
std::vector<std::string> Reduce(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string>&)>& fails) {
  std::size_t chunks = 2;
  while (lines.size() >= 2) {
    // Rounded up, so a chunk is never empty: 5 lines in 2 chunks give 3 and 2.
    const std::size_t size = (lines.size() + chunks - 1) / chunks;
    bool reduced = false;
    for (std::size_t start = 0; start < lines.size(); start += size) {
      std::vector<std::string> rest(lines.begin(),
                                    lines.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(lines.size(), start + size);
      rest.insert(rest.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
      if (fails(rest)) {
        lines = std::move(rest);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (reduced) continue;
    // Each single line has now been tried and is needed.
    if (size == 1) break;
    chunks = std::min(lines.size(), chunks * 2);
  }
  return lines;
}

}  // namespace quorvel::reliability
