// The program's pictures, drawn in code so that no image plugin is
// needed: the window icon (the same drawing as data/quorvel.svg) and the
// About window's picture.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quorvel {

// The same icon each time, at 16, 32, 48 and 64 pixels: made on the first
// call only, from the pixels PaintedIcon paints (icon_pixels.inc).
QIcon ProgramIcon();
QPixmap AboutPicture();

// The icon's drawing at size x size pixels, premultiplied ARGB: what
// icon_pixels.inc holds, so that the window need not paint it at start.
QImage PaintedIcon(int size);

}  // namespace quorvel
