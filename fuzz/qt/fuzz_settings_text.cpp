// The settings file's reader and writer against Qt's own QSettings, both
// ways, on any input: the first byte tells how many of the next bytes are
// a value (any text), the rest is a settings file (any bytes).
//  - Reading the file, every key of its general section reads as QSettings
//    reads it: the same text, a list as its items joined by commas, and
//    nothing where QSettings finds no text.
//  - Setting one value in that file changes what QSettings reads there to
//    the value and nothing else.
//  - A file QSettings wrote with the value reads as QSettings reads it
//    (which is not always the value: a byte-order mark after an escape is
//    lost on its way back).
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "qt/ini_text.h"
#include "settings/settings_table.h"

namespace {

// Keys and texts as the program receives them from QSettings: UTF-8.
using Reading = std::map<std::string, std::optional<std::string>>;

std::string Utf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The names the program reads, and a few that a hand may write.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const quorvel::Setting& s : quorvel::AllSettings()) names.emplace_back(s.name);
  for (const char* other : {"a", "%41", "a b", "\xC3\xA9"}) names.emplace_back(other);
  return names;
}
const std::vector<std::string> kNames = Names();

// QSettings keeps each file it read in a cache that a file of the same
// name and time may be answered from: every file of this process gets a
// name of its own.
std::string FreshPath() {
  static long counter = 0;
  return quorvel::fuzzing::Folder().str() + "/f" + std::to_string(++counter) + ".conf";
}

std::optional<std::string> QtText(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) return Utf8(value.toString());
  if (value.typeId() == QMetaType::QStringList) return Utf8(value.toStringList().join(','));
  return std::nullopt;
}

// What QSettings reads in `file`: the keys of its general section, and
// every name the program reads, missing ones included.
Reading QtReads(const std::string& file) {
  const std::string path = FreshPath();
  quorvel::fuzzing::WriteBytes(path, reinterpret_cast<const std::uint8_t*>(file.data()),
                               file.size());
  Reading out;
  {
    QSettings qt(QString::fromStdString(path), QSettings::IniFormat);
    QStringList keys = qt.childKeys();
    for (const std::string& name : kNames) keys << QString::fromStdString(name);
    for (const QString& key : keys) out[Utf8(key)] = QtText(qt.value(key));
  }
  QDir().remove(QString::fromStdString(path));
  return out;
}

Reading OursReads(const quorvel::IniText& ini, const Reading& keys) {
  Reading out;
  for (const auto& [key, unused] : keys) out[key] = ini.Value(key);
  return out;
}

// Bytes as C escapes, so that a NUL or a line end shows.
std::string Visible(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::string Show(const Reading& reading) {
  std::string out;
  for (const auto& [key, value] : reading)
    out +=
        Visible(key) + "=" + (value ? "\"" + Visible(*value) + "\"" : std::string("<none>")) + "\n";
  return out;
}

void Compare(const char* what, const std::string& file, const Reading& qt, const Reading& ours) {
  if (qt != ours)
    quorvel::fuzzing::Fail(
        what, "in\n" + Visible(file) + "\nQSettings:\n" + Show(qt) + "ours:\n" + Show(ours));
}

// QSettings decodes "@Variant(...)" and "@DateTime(...)" values with
// QDataStream, which takes as much memory as a made-up length asks for
// (gigabytes); the program reads such a value as no text without decoding
// it.  A file that may hold one, spelt out or through escapes, is left out
// rather than let Qt's side run out of memory.
bool MayHoldStreamedValue(std::string_view file) {
  std::string plain;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] != '\\' || i + 1 == file.size()) {
      plain += file[i];
      continue;
    }
    const bool hex = file[i + 1] == 'x';
    const auto digit = [&](char c) {
      return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '7';
    };
    std::size_t j = i + (hex ? 2 : 1);
    unsigned code = 0;
    bool any = false;
    for (; j < file.size() && digit(file[j]); ++j, any = true)
      code = (code * (hex ? 16 : 8) +
              static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(file[j]))
                                        ? file[j] - '0'
                                        : (file[j] | 0x20) - 'a' + 10)) &
             0xFFFF;
    if (!any) {
      plain += file[i];
      continue;
    }
    plain += code < 0x80 ? static_cast<char>(code) : '?';
    i = j - 1;
  }
  return plain.find("Variant(") != std::string::npos ||
         plain.find("DateTime(") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_settings_text";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  if (size == 0) return 0;
  const std::size_t valueSize = std::min<std::size_t>(data[0] % 48, size - 1);
  // The program's values are text: a value that is not UTF-8 stands for
  // the text it decodes to, as the program would hand it over.
  const QString valueText =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(valueSize));
  const std::string value = valueText.toStdString();
  const std::string file(reinterpret_cast<const char*>(data + 1 + valueSize), size - 1 - valueSize);

  if (MayHoldStreamedValue(file)) return 0;

  // Reading the file as it is.
  const Reading before = QtReads(file);
  quorvel::IniText ini(file);
  Compare("reading a file", file, before, OursReads(ini, before));

  // One value set: QSettings finds it, and everything else as it was.
  const std::string& key = kNames[data[0] / 48 % quorvel::AllSettings().size()];
  ini.Set(key, value);
  Reading expected = before;
  expected[key] = Utf8(valueText);
  Reading after = QtReads(ini.Text());
  for (const auto& [k, v] : after)
    if (!expected.count(k)) expected[k] = std::nullopt;  // keys QSettings now sees first
  Compare("a value set", ini.Text(), expected, after);

  // A file QSettings wrote reads as QSettings reads it.
  const std::string path = FreshPath();
  {
    QSettings qt(QString::fromStdString(path), QSettings::IniFormat);
    qt.setValue(QString::fromUtf8(key), valueText);
    qt.sync();
  }
  const std::string written = quorvel::fuzzing::ReadBytes(path);
  QDir().remove(QString::fromStdString(path));
  const Reading qtWrote = QtReads(written);
  Compare("a file QSettings wrote", written, qtWrote,
          OursReads(quorvel::IniText(written), qtWrote));
  return 0;
}
