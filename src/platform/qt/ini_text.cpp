/*
 * Reads an ini text into a list of lines, answers lookups and changes from that list, and joins it
 * back into text. Lines are kept as they were read, and just those under General, or before the
 * first section, get a key; all others have an empty key and so are carried through unread. Values
 * stay escaped in the list: Value decodes on lookup, while Set encodes and rewrites the line. The
 * constructor and Set both keep generalEnd_ current, the index where the next new key goes.
 */
#include "platform/qt/ini_text.h"

#include <algorithm>
#include <cctype>

namespace quorvel {

namespace {

// Strips spaces and tabs only; a blank text gives an empty view. The result points into the
// caller's text, so it must be copied to outlive it.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes codes up to 0xFFFF, which the digit limits in UnescapeValue guarantee. Code 0xE9, for
// example, becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Keys: %XX stands for a byte that is not a letter, digit or one of "_-.".
std::string UnescapeKey(std::string_view key) {
  std::string out;
  for (std::size_t i = 0; i < key.size(); ++i) {
    // A '%' without two hex digits after it is kept as plain text.
    if (key[i] == '%' && i + 2 < key.size() && HexDigit(key[i + 1]) >= 0 &&
        HexDigit(key[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(key[i + 1]) * 16 + HexDigit(key[i + 2]));
      i += 2;
    } else {
      out += key[i];
    }
  }
  return out;
}

std::string EscapeKey(std::string_view key) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : key) {
    // The cast keeps bytes from 0x80 up from being negative, which isalnum and the shifts below
    // could not take.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '_' || c == '-' || c == '.') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

// A value: double quotes group text that holds commas, a comma outside them
// separates the items of a list, and backslash escapes stand for control
// characters.
std::string UnescapeValue(std::string_view raw) {
  std::string out;
  bool quoted = false;
  std::size_t itemStart = 0;  // where the current item began in `out`
  std::size_t keepUpTo = 0;   // unquoted spaces after this may be trimmed
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      quoted = !quoted;
      keepUpTo = out.size();
      continue;
    }
    if (c == ',' && !quoted) {
      // Spaces around the commas of a list are not part of its items.
      while (out.size() > std::max(itemStart, keepUpTo) &&
             (out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
      out += ',';
      while (i + 1 < raw.size() && (raw[i + 1] == ' ' || raw[i + 1] == '\t')) ++i;
      itemStart = keepUpTo = out.size();
      continue;
    }
    // A lone backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 == raw.size()) {
      out += c;
      if (quoted) keepUpTo = out.size();
      continue;
    }
    const char e = raw[++i];
    switch (e) {
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case 'x': {
        unsigned code = 0;
        // The limit is on the value, so leading zeros are free: \x1234a reads 0x1234 and leaves
        // the 'a' as text.
        while (i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0 && code < 0x1000)
          code = code * 16 + static_cast<unsigned>(HexDigit(raw[++i]));
        AppendUtf8(out, code);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          unsigned code = static_cast<unsigned>(e - '0');
          while (i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7' && code < 0x200)
            code = code * 8 + static_cast<unsigned>(raw[++i] - '0');
          AppendUtf8(out, code);
        } else {
          out += e;  // \" \' \\ \? and anything else stand for themselves
        }
    }
    // Whitespace that came from an escape is content, so the trimming before a comma must stop
    // here.
    keepUpTo = out.size();
  }
  return out;
}

std::string EscapeValue(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string body;
  // Value takes a single leading '@' as the mark of another type, so text starting with one gets a
  // second, which Value drops again.
  if (!text.empty() && text.front() == '@') body += '@';
  bool needsQuotes = false;
  bool escapeNextIfHex = false;  // a hex digit after \x.. would join its number
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // The flag stays set through a run of hex digits, since each is itself written as \x and would
    // swallow the next. Byte 1 followed by "ab!" becomes \x1\x61\x62!.
    if (escapeNextIfHex && HexDigit(c) >= 0) {
      body += "\\x";
      body += kHex[u >> 4];
      body += kHex[u & 0xF];
      continue;
    }
    escapeNextIfHex = false;
    switch (c) {
      case '\0':
        body += "\\0";
        escapeNextIfHex = true;
        break;
      case '\a':
        body += "\\a";
        break;
      case '\b':
        body += "\\b";
        break;
      case '\f':
        body += "\\f";
        break;
      case '\n':
        body += "\\n";
        break;
      case '\r':
        body += "\\r";
        break;
      case '\t':
        body += "\\t";
        break;
      case '\v':
        body += "\\v";
        break;
      case '"':
        body += "\\\"";
        break;
      case '\\':
        body += "\\\\";
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          body += "\\x";
          if (u >= 0x10) body += kHex[u >> 4];
          body += kHex[u & 0xF];
          escapeNextIfHex = true;
        } else {
          // Bytes from 0x80 up go out unchanged: as \x they would be read back as code points and
          // grow to two bytes.
          body += c;
        }
    }
  }
  // Without quotes the outer spaces would be lost to Trim on reading, and a comma would lose the
  // spaces around it. Outer tabs are already escaped.
  if (needsQuotes || (!body.empty() && (body.front() == ' ' || body.back() == ' ')))
    return '"' + body + '"';
  return body;
}

}  // namespace

IniText::IniText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool inGeneral = true;  // keys before any section belong to it
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // Takes \r\n as one line end, and a lone \r or \n as one too.
      text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    Line entry{std::string(line), {}, {}};
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const std::size_t close = trimmed.find(']');
      inGeneral =
          trimmed.substr(1, close == std::string_view::npos ? close : close - 1) == "General";
      if (inGeneral) {
        hasGeneral_ = true;
        // The entry is not yet in the list, so size() + 1 is the index just after it. Blank lines
        // and comments following the last key do not move this, so new keys go in before them.
        generalEnd_ = lines_.size() + 1;
      }
    } else if (inGeneral && !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
      const std::size_t equals = trimmed.find('=');
      if (equals != std::string_view::npos) {
        entry.key = UnescapeKey(Trim(trimmed.substr(0, equals)));
        entry.rawValue = std::string(Trim(trimmed.substr(equals + 1)));
        if (!hasGeneral_) hasGeneral_ = true;
        generalEnd_ = lines_.size() + 1;
      }
    }
    lines_.push_back(std::move(entry));
  }
}

std::optional<std::string> IniText::Value(std::string_view key) const {
  // Searches from the end so that the last of several equal keys wins; Set does the same and so
  // changes the line that is read.
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->key != key || key.empty()) continue;
    std::string text = UnescapeValue(it->rawValue);
    if (text.empty() || text.front() != '@') return text;
    if (text.compare(0, 2, "@@") == 0) return text.substr(1);
    // Other "@" forms hold values of other types than text.
    return std::nullopt;
  }
  return std::nullopt;
}

void IniText::Set(std::string_view key, std::string_view value) {
  const std::string rawValue = EscapeValue(value);
  const std::string text = EscapeKey(key) + "=" + rawValue;
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->key == key && !key.empty()) {
      *it = Line{text, std::string(key), rawValue};
      return;
    }
  }
  if (!hasGeneral_) {
    lines_.insert(lines_.begin(), Line{"[General]", {}, {}});
    hasGeneral_ = true;
    // A new key goes right below the header, ahead of the empty line. The order becomes header,
    // key, empty line, old lines.
    generalEnd_ = 1;
    // The sections that follow stay apart from ours by an empty line.
    if (lines_.size() > 1) lines_.insert(lines_.begin() + 1, Line{"", {}, {}});
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(generalEnd_),
                Line{text, std::string(key), rawValue});
  ++generalEnd_;
}

// Ends each line with \n, whatever line ends were read, and does not restore a byte order mark.
std::string IniText::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace quorvel
