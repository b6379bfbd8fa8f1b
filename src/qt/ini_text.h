// The settings file's text: an INI file whose [General] section holds one
// line per value, in the dialect Qt's QSettings reads and writes (values
// with a comma, semicolon or equals sign in double quotes, control
// characters as backslash escapes, a leading "@" doubled).  We read and
// write it ourselves so that the file goes through the same safe reads
// and atomic replacement as the data files and never waits on a lock.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class IniText {
 public:
  // Any text parses; lines that are neither a section, a comment nor a
  // key are kept as they are and otherwise ignored.
  explicit IniText(std::string_view text);

  // The value of `key` in the [General] section (or before any section),
  // a list written with commas read back as one text joined by commas.
  // Nothing when the key is missing or holds a value of another type.
  std::optional<std::string> Value(std::string_view key) const;

  // Sets `key` in the [General] section, adding the section when needed.
  void Set(std::string_view key, std::string_view value);

  // The whole file, every other line kept as it was read.
  std::string Text() const;

 private:
  // How a line ended: at a line end, or at the end of the text, plain,
  // inside double quotes, after a backslash, or both.
  enum class Ending { LineEnd, None, InQuotes, Backslash, BackslashInQuotes };
  struct Line {
    std::string text;  // as read, its line end included
    std::string key;   // empty unless a key line of the general section
    std::string rawValue;
    Ending ending = Ending::LineEnd;
    bool escapedCr = false;  // the text ends in a backslash and a lone CR
  };
  // One line read from `from` on, as QSettings reads it: a line end inside
  // double quotes or after a backslash does not end it, and a semicolon
  // outside quotes does (what follows is a comment).
  struct Scanned {
    std::size_t contentEnd = 0;  // where the comment or the line end starts
    std::size_t next = 0;        // where the next line starts
    std::size_t equals = std::string_view::npos;
    Ending ending = Ending::LineEnd;
    bool escapedCr = false;
  };
  static Scanned ScanLine(std::string_view text, std::size_t from);

  std::vector<Line> lines_;
  std::size_t generalEnd_ = 0;  // where a new general key goes
  bool hasGeneral_ = false;
  bool bom_ = false;  // the text began with a byte-order mark, kept
};

}  // namespace quorvel
