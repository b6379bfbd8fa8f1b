#include "qt/form_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <utility>

#include "qt/qt_text.h"

namespace quorvel {

namespace {

const QString& Family(const std::string& face) {
  static std::unordered_map<std::string, QString> found;
  auto it = found.find(face);
  if (it != found.end()) return it->second;
  // The installed families by their own names: QFontDatabase::hasFamily
  // would also answer yes for a name the system only aliases.
  static const QStringList installed = QFontDatabase::families();
  const QString wanted = Q(face);
  QString family = wanted;
  QStringList candidates{wanted};
  candidates += QFont::substitutes(wanted);
  for (const QString& candidate : candidates) {
    if (installed.contains(candidate, Qt::CaseInsensitive)) {
      family = candidate;
      break;
    }
  }
  return found.emplace(face, std::move(family)).first->second;
}

}  // namespace

QFont ResolvedFont(const FontSpec& spec) {
  QFont font(Family(spec.face));
  font.setPointSizeF(spec.points);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  return font;
}

}  // namespace quorvel
