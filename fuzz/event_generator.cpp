/*
 * Writes CR, LF, tab and backslash as two-character escapes, so clipboard text with line breaks
 * still fits on one script line.
 */
#include "fuzz/event_generator.h"

namespace quorvel::reliability {

std::string EscapeClipboard(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace quorvel::reliability
