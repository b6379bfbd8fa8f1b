// Texts between the calculator, which speaks UTF-8 std::string, and Qt.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace quorvel {

inline QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Made here rather than by QByteArray::toStdString, which builds the string
// with the C++ library's own copy of the string code: the first long path or
// value would read in 64 kB of that library that nothing else at start
// touches.
inline std::string S(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

}  // namespace quorvel
