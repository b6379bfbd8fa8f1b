// What the windows tell a screen reader beyond their widgets: the kind of
// each window, and the results and messages said aloud.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

namespace quorvel {

// Says a text aloud.  A hidden child of the main window whose accessible
// role is a notification: a screen reader speaks a notification as it
// "shows", whichever control has the focus and without moving it, where
// it ignores changes to a list or a line the user is not on.  It is never
// really shown, so Tab and the screen reader's review never meet it.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);
  void Announce(const QString& text);
  QString Text() const { return text_; }
  static constexpr const char* kStatusBarName = "announcements";

 private:
  static QWidget* MakeStatusBar(QWidget* parent);
  QString text_;
};

// Tells a screen reader each new chosen row of a drop-down list.
void SpeakChosenRows(QComboBox* combo);

// Teaches the accessibility layer the announcer and the windows' kinds:
// the main window a frame, the options dialog and the About window
// dialogs (the About window modal).  Call once, after QApplication exists.
void InstallAccessibility();

}  // namespace quorvel
