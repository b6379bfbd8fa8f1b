// The program's pictures, painted in code so that no image plugin is
// needed: the window icon (the same drawing as data/quorvel.svg) and the
// About window's picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvel {

// The same icon each time: painted on the first call only.
QIcon ProgramIcon();
QPixmap AboutPicture();

}  // namespace quorvel
