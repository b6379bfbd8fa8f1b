#include "qt/ini_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

// Keys and section names lose white space of every kind at both ends.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Keys, as QSettings reads them: the key is UTF-8 (a byte-order mark at
// its start skipped, bytes that are not UTF-8 replaced), and in it %XX
// stands for the character of that code (Latin-1), %UXXXX for a UTF-16
// code unit, and a backslash for the "/" of a group.
std::string UnescapeKey(std::string_view key) {
  const QString in = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  QString out;
  // The digits are read as Qt reads them, leniently (a plus sign, a space
  // or a NUL among them included, a minus sign not).
  auto hex = [&](qsizetype from, qsizetype digits, char16_t& unit) {
    if (from + digits > in.size()) return false;
    bool ok = false;
    unit = static_cast<char16_t>(in.mid(from, digits).toUInt(&ok, 16));
    return ok;
  };
  for (qsizetype i = 0; i < in.size(); ++i) {
    char16_t unit = 0;
    if (in[i] == u'%' && i + 1 < in.size() && in[i + 1] == u'U' && hex(i + 2, 4, unit)) {
      out += QChar(unit);
      i += 5;
    } else if (in[i] == u'%' && hex(i + 1, 2, unit)) {
      out += QChar(unit);
      i += 2;
    } else {
      out += in[i] == u'\\' ? QChar(u'/') : in[i];
    }
  }
  return Utf8(out);
}

std::string EscapeKey(std::string_view key) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : key) {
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
// separates the items of a list, backslash escapes stand for control
// characters and UTF-16 code units, and a backslash at a line's end joins
// the next line to it.  The text between escapes is UTF-8, decoded (and
// bytes that are not UTF-8 replaced) as Qt decodes it, and the result is
// made UTF-8 again as the program hands texts over, so that a reading
// gives the bytes a reading through QSettings would.
struct Items {
  std::vector<std::string> items;
  bool list = false;  // an unquoted comma was found
};

// The code unit of the escape whose letter is raw[i], `i` moved to its last
// character; no value for an escape that stands for nothing.
std::optional<char16_t> ReadEscape(std::string_view raw, std::size_t& i) {
  const char e = raw[i];
  char16_t unit = 0;
  bool escaped = true;
  switch (e) {
    case 'a':
      unit = u'\a';
      break;
    case 'b':
      unit = u'\b';
      break;
    case 'f':
      unit = u'\f';
      break;
    case 'n':
      unit = u'\n';
      break;
    case 'r':
      unit = u'\r';
      break;
    case 't':
      unit = u'\t';
      break;
    case 'v':
      unit = u'\v';
      break;
    case '"':
    case '\'':
    case '?':
    case '\\':
      unit = static_cast<char16_t>(e);
      break;
    case 'x': {
      // Any number of hex digits make one code unit; "\x" without one
      // stands for nothing.
      escaped = false;
      while (i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0) {
        unit = static_cast<char16_t>(unit * 16 + HexDigit(raw[++i]));
        escaped = true;
      }
      break;
    }
    case '\n':
    case '\r':
      // A line continued: the line end (either pair of CR and LF
      // counting as one) is not part of the value.
      if (i + 1 < raw.size() && (raw[i + 1] == '\n' || raw[i + 1] == '\r') && raw[i + 1] != e) ++i;
      escaped = false;
      break;
    default:
      if (e >= '0' && e <= '7') {
        unit = static_cast<char16_t>(e - '0');
        while (i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7')
          unit = static_cast<char16_t>(unit * 8 + (raw[++i] - '0'));
      } else {
        escaped = false;  // an escape Qt does not know stands for nothing
      }
  }
  if (!escaped) return std::nullopt;
  return unit;
}

Items UnescapeValue(std::string_view raw) {
  Items result;
  QString out;
  std::string run;  // raw bytes not yet decoded
  // One decoder for the whole value, as Qt's: a character cut short waits
  // for the bytes after an escape or a comma, one still waiting at the end
  // is dropped, and a byte-order mark at the very start is skipped.
  QStringDecoder decoder(QStringConverter::Utf8);
  bool quoted = false;
  bool itemQuoted = false;  // the item had a double quote: its spaces stay
  qsizetype keepUpTo = 0;   // an escape's character is never trimmed
  auto flush = [&] {
    if (run.empty()) return;
    out += decoder(QByteArrayView(run.data(), static_cast<qsizetype>(run.size())));
    run.clear();
  };
  auto skipSpaces = [&](std::size_t& at) {
    while (at + 1 < raw.size() && (raw[at + 1] == ' ' || raw[at + 1] == '\t')) ++at;
  };
  auto endItem = [&] {
    flush();
    // Spaces at the end of an item without quotes are not part of it.
    if (!itemQuoted)
      while (out.size() > keepUpTo && (out.back() == u' ' || out.back() == u'\t')) out.chop(1);
    result.items.push_back(Utf8(out));
    out.clear();
    keepUpTo = 0;
    itemQuoted = false;
  };
  std::size_t i = 0;
  while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
  for (; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      flush();
      quoted = !quoted;
      itemQuoted = true;
      // Spaces after a closing quote are not part of the value.
      if (!quoted) skipSpaces(i);
      continue;
    }
    if (c == ',' && !quoted) {
      result.list = true;
      endItem();
      skipSpaces(i);
      continue;
    }
    // The decoder takes the text in the pieces Qt gives it, which a quoted
    // comma starts too: a character cut short before one ends there.
    if (c == ',') flush();
    if (c != '\\') {
      run += c;
      continue;
    }
    // A backslash at the very end stands for nothing, but keeps the spaces
    // before it, as any escape does.
    if (i + 1 == raw.size()) {
      flush();
      keepUpTo = out.size();
      break;
    }
    ++i;
    flush();
    if (const std::optional<char16_t> unit = ReadEscape(raw, i)) out += QChar(*unit);
    keepUpTo = out.size();
  }
  endItem();
  return result;
}

// The arguments of a "@Rect(...)"-style value, as Qt counts them: each
// space ends one, and so does each closing parenthesis (the last included).
std::size_t ArgumentCount(std::string_view inner) {
  return static_cast<std::size_t>(std::count(inner.begin(), inner.end(), ' ') +
                                  std::count(inner.begin(), inner.end(), ')'));
}

// One value read as text, as QSettings reads a lone value: "@@" stands for
// a leading "@", "@String(...)" for its contents, other "@" forms of the
// types Qt knows for a value that is no text, and any other "@" text for
// itself.
std::optional<std::string> TextOf(const std::string& value) {
  if (value.empty() || value.front() != '@') return value;
  const std::string_view v = value;
  if (v.back() == ')') {
    auto starts = [&](std::string_view prefix) { return v.substr(0, prefix.size()) == prefix; };
    if (starts("@String(")) return std::string(v.substr(8, v.size() - 9));
    if (starts("@ByteArray(") || starts("@Variant(") || starts("@DateTime(") || v == "@Invalid()")
      return std::nullopt;
    if (starts("@Rect(") && ArgumentCount(v.substr(6, v.size() - 6)) == 4) return std::nullopt;
    for (std::string_view form : {"@Size(", "@Point("})
      if (starts(form) && ArgumentCount(v.substr(form.size(), v.size() - form.size())) == 2)
        return std::nullopt;
  }
  if (v.substr(0, 2) == "@@") return value.substr(1);
  return value;
}

// The two-character escape of a character that has one, or nullptr.
const char* ShortEscape(char c) {
  static constexpr std::pair<char, const char*> kEscapes[] = {
      {'\0', "\\0"}, {'\a', "\\a"}, {'\b', "\\b"}, {'\f', "\\f"}, {'\n', "\\n"},
      {'\r', "\\r"}, {'\t', "\\t"}, {'\v', "\\v"}, {'"', "\\\""}, {'\\', "\\\\"}};
  for (const auto& [from, to] : kEscapes)
    if (c == from) return to;
  return nullptr;
}

std::string EscapeValue(std::string_view original) {
  static const char kHex[] = "0123456789abcdef";
  // A NUL would end the text for a reader of zero-ended strings: such a
  // text is written in its typed form, as QSettings writes it.
  std::string wrapped;
  std::string_view text = original;
  if (original.find('\0') != std::string_view::npos) {
    wrapped = "@String(" + std::string(original) + ")";
    text = wrapped;
  }
  std::string body;
  if (wrapped.empty() && !text.empty() && text.front() == '@') body += '@';
  bool needsQuotes = false;
  bool escapeNextIfHex = false;  // a hex digit after \x.. would join its number
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const auto u = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A byte-order mark where the reader's decoder starts (the value's
    // start, or just after an escape) would be skipped: it is always
    // written as its code.
    if (text.substr(at, 3) == "\xEF\xBB\xBF") {
      body += "\\xfeff";
      escapeNextIfHex = true;
      at += 2;
      continue;
    }
    if (escapeNextIfHex && HexDigit(c) >= 0) {
      body += "\\x";
      body += kHex[u >> 4];
      body += kHex[u & 0xF];
      continue;
    }
    if (const char* escape = ShortEscape(c)) {
      body += escape;
      escapeNextIfHex = c == '\0';
    } else if (u < 0x20 || u == 0x7F) {
      body += "\\x";
      if (u >= 0x10) body += kHex[u >> 4];
      body += kHex[u & 0xF];
      escapeNextIfHex = true;
    } else {
      body += c;
      escapeNextIfHex = false;
    }
  }
  if (needsQuotes || (!body.empty() && (body.front() == ' ' || body.back() == ' ')))
    return '"' + body + '"';
  return body;
}

}  // namespace

namespace {

bool IsEnd(char c) {
  return c == '\n' || c == '\r';
}

// A section's name is "general" in any case.
bool IsGeneral(std::string_view name) {
  return name.size() == 7 && std::equal(name.begin(), name.end(), "general", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

IniText::Scanned IniText::ScanLine(std::string_view text, std::size_t from) {
  Scanned line;
  std::size_t i = from;
  bool quoted = false;
  while (i < text.size()) {
    const char c = text[i];
    if ((IsEnd(c) || c == ';') && !quoted) break;
    ++i;
    if (c == '=' && !quoted && line.equals == std::string_view::npos) line.equals = i - 1;
    if (c == '"') quoted = !quoted;
    if (c == '\\') {
      if (i == text.size()) line.ending = Ending::Backslash;
      if (i == text.size()) break;
      const char next = text[i++];
      // A CR and a LF in either order are one line end.
      const bool pair = i < text.size() && IsEnd(next) && IsEnd(text[i]) && text[i] != next;
      if (pair) ++i;
      line.escapedCr = !pair && i == text.size() && next == '\r';
    }
  }
  line.contentEnd = i;
  // A semicolon starts a comment that runs to the line's end; the line
  // keeps it, so that nothing is ever put between the two.
  while (i < text.size() && !IsEnd(text[i])) ++i;
  if (i < text.size()) {
    i += text.substr(i, 2) == "\r\n" || text.substr(i, 2) == "\n\r" ? 2U : 1U;
  } else if (line.ending != Ending::Backslash) {
    line.ending = quoted ? Ending::InQuotes : Ending::None;
  } else if (quoted) {
    line.ending = Ending::BackslashInQuotes;
  }
  line.next = i;
  return line;
}

IniText::IniText(std::string_view text) {
  // QSettings looks for sections after a byte-order mark, but reads the
  // keys before the first section from the very start: a first key keeps
  // the mark (which its decoding then skips).
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    bom_ = true;
    text.remove_prefix(3);
  }
  bool inGeneral = true;  // keys before any section belong to it
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    std::size_t s = pos;
    // Spaces and tabs before a section's "[" do not count; keys lose white
    // space of any kind.
    while (s < text.size() && (text[s] == ' ' || text[s] == '\t')) ++s;
    const Scanned scanned = ScanLine(text, s);
    const std::size_t equals = scanned.equals;
    const std::string_view line = text.substr(s, scanned.contentEnd - s);
    pos = scanned.next;
    Line entry{
        std::string(text.substr(start, pos - start)), {}, {}, scanned.ending, scanned.escapedCr};
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      inGeneral =
          IsGeneral(Trim(line.substr(1, close == std::string_view::npos ? close : close - 1)));
      if (inGeneral) {
        hasGeneral_ = true;
        generalEnd_ = lines_.size() + 1;
      }
    } else if (inGeneral && equals != std::string_view::npos) {
      const std::string marked =
          bom_ && start == 0 ? "\xEF\xBB\xBF" + std::string(text.substr(0, equals)) : std::string();
      entry.key = UnescapeKey(marked.empty() ? Trim(text.substr(s, equals - s)) : Trim(marked));
      entry.rawValue = std::string(line.substr(equals + 1 - s));
      if (!hasGeneral_) hasGeneral_ = true;
      generalEnd_ = lines_.size() + 1;
    }
    lines_.push_back(std::move(entry));
  }
}

std::optional<std::string> IniText::Value(std::string_view key) const {
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->key != key || key.empty()) continue;
    const Items value = UnescapeValue(it->rawValue);
    if (!value.list) return TextOf(value.items.front());
    // A list is text when each of its items is: "@@" stands for "@", and
    // any other "@" item makes it a list of other values.
    std::string joined;
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      const std::string& item = value.items[i];
      if (!item.empty() && item.front() == '@' && item.compare(0, 2, "@@") != 0)
        return std::nullopt;
      if (i > 0) joined += ',';
      joined += item.compare(0, 2, "@@") == 0 ? item.substr(1) : item;
    }
    return joined;
  }
  return std::nullopt;
}

void IniText::Set(std::string_view key, std::string_view value) {
  const std::string rawValue = EscapeValue(value);
  const std::string text = EscapeKey(key) + "=" + rawValue + "\n";
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    if (it->key == key && !key.empty()) {
      *it = Line{text, std::string(key), rawValue, Ending::LineEnd, false};
      return;
    }
  }
  // A line at the end of the text gets its end before anything follows it:
  // a double quote left open is closed, and a backslash left with nothing
  // to escape is given a space, which it stands for with nothing.
  if (generalEnd_ > 0 && generalEnd_ == lines_.size()) {
    Line& last = lines_.back();
    // An escaped CR at the very end would take a LF after it as its pair.
    if (last.escapedCr) last.text += '\n';
    if (last.ending == Ending::Backslash || last.ending == Ending::BackslashInQuotes)
      last.text += ' ';
    if (last.ending == Ending::InQuotes || last.ending == Ending::BackslashInQuotes)
      last.text += '"';
    if (last.ending != Ending::LineEnd) last.text += '\n';
    last.ending = Ending::LineEnd;
    last.escapedCr = false;
  }
  if (!hasGeneral_) {
    lines_.insert(lines_.begin(), Line{"[General]\n", {}, {}, Ending::LineEnd, false});
    hasGeneral_ = true;
    generalEnd_ = 1;
    // The sections that follow stay apart from ours by an empty line.
    if (lines_.size() > 1)
      lines_.insert(lines_.begin() + 1, Line{"\n", {}, {}, Ending::LineEnd, false});
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(generalEnd_),
                Line{text, std::string(key), rawValue, Ending::LineEnd, false});
  ++generalEnd_;
}

std::string IniText::Text() const {
  std::string out = bom_ ? "\xEF\xBB\xBF" : "";
  for (const Line& line : lines_) out += line.text;
  return out;
}

}  // namespace quorvel
