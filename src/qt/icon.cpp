#include "qt/icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cstdint>

namespace quorvel {

namespace {

struct IconPixels {
  int size;
  const std::uint32_t* argb;  // size x size, row by row
};

#include "qt/icon_pixels.inc"

}  // namespace

// A calculator body with a display showing a stack of three bars and a
// grid of keys; drawn on a 64-unit square and scaled.
QImage PaintedIcon(int size) {
  QImage pixmap(size, size, QImage::Format_ARGB32_Premultiplied);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  p.setPen(QPen(QColor(0x20, 0x20, 0x40), 2));
  p.setBrush(QColor(0x40, 0x00, 0x40));
  p.drawRoundedRect(QRectF(8, 2, 48, 60), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD8, 0xE8, 0xC8));
  p.drawRect(QRectF(13, 7, 38, 18));
  p.setBrush(QColor(0x40, 0x00, 0x40));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(30 - 4 * i, 10 + 5 * i, 18 + 4 * i, 3));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      p.setBrush(col == 2 ? QColor(0xF0, 0xA0, 0x30) : QColor(0xE0, 0xE0, 0xE0));
      p.drawRoundedRect(QRectF(13 + 13 * col, 30 + 10 * row, 10, 7), 1.5, 1.5);
    }
  }
  return pixmap;
}

QIcon ProgramIcon() {
  // Made once for the program and every window, from the stored pixels:
  // painting the four sizes with antialiasing is work the window would wait
  // for before it could appear, and it draws the same every time.  Kept to
  // the end of the process and never destroyed, so that no pixmap outlives
  // the application object in a destructor.
  static const QIcon* const icon = [] {
    auto* made = new QIcon;
    for (const IconPixels& stored : kIconPixels) {
      const QImage image(reinterpret_cast<const uchar*>(stored.argb), stored.size, stored.size,
                         stored.size * 4, QImage::Format_ARGB32_Premultiplied);
      made->addPixmap(QPixmap::fromImage(image));
    }
    return made;
  }();
  return *icon;
}

QPixmap AboutPicture() {
  // An RPN stack in a box: the numbers 1 to 3 rising above an ENTER key.
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x00, 0x40), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 2.5, 27, 18));
  QFont font("Liberation Sans");
  font.setPixelSize(6);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(4, 3, 24, 6), Qt::AlignRight, "3");
  p.drawText(QRectF(4, 9, 24, 6), Qt::AlignRight, "2");
  p.drawText(QRectF(4, 15, 24, 6), Qt::AlignRight, "1");
  p.setBrush(QColor(0x40, 0x00, 0x40));
  p.drawRoundedRect(QRectF(4.5, 23.5, 23, 6), 1.5, 1.5);
  return pixmap;
}

}  // namespace quorvel
