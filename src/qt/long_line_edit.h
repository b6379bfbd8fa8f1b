// A read-only line box that may hold a text of any length: a pasted
// megabyte of numbers sits whole on the entry line, for ENTER, selection,
// copying and the screen reader, but only the part of it in view is laid
// out and drawn.
//
// QLineEdit lays out and shapes its whole text on every change and again
// on every paint (some 250 ms for a megabyte).  Up to kLongText characters
// the box is a plain QLineEdit, pixel for pixel.  Beyond that, and only
// while it is read-only, the QLineEdit keeps the text but shows none of it
// (no echo, so it lays out nothing), and this class draws the piece in view
// as QLineEdit would have drawn it, and maps the mouse onto it: clicks,
// drags (the view follows the cursor as QLineEdit's does), double and
// triple clicks, the X selection, the context menu's Copy.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QTime>

class QAccessibleInterface;

namespace quorvel {

class LongLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Below this many characters a read-only box is an ordinary QLineEdit;
  // laying such a text out costs well under a millisecond.
  static constexpr int kLongText = 8192;

  explicit LongLineEdit(QWidget* parent = nullptr);

  // setText, but laid out only where it is seen when read-only and long.
  void SetWholeText(const QString& text);
  // True while the text is held without being laid out.
  bool Long() const { return long_; }

  // Where character `offset` is drawn, in widget coordinates (an empty
  // rectangle when it is out of view), and the character at `point`.
  QRect CharacterRect(int offset);
  int OffsetAt(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Line {
    QRect contents;   // the box inside its frame, where text may be seen
    QRect text;       // the strip QLineEdit places its text in
    int first = 0;    // the text's index of the piece's first character
    int originX = 0;  // where the piece starts, in widget coordinates
    int top = 0;      // the piece's top
  };

  void EnterLong(bool on);
  const Line& Piece();
  void Follow();
  int PositionAt(int x);
  void SelectTo(int position);
  void CopySelection(QClipboard::Mode mode) const;

  bool long_ = false;
  // What is in view: text position `anchor_` is drawn `anchorX_` pixels
  // into the text strip.
  int anchor_ = 0;
  int anchorX_ = 0;
  bool valid_ = false;
  Line line_;
  QTextLayout piece_;
  int selectFrom_ = 0;  // the fixed end of a selection the mouse makes
  bool dragging_ = false;
  QTime doubleClicked_;
  QPoint doubleClickedAt_;
};

// The screen reader's view of the box, whatever its length: the whole text,
// its selection and cursor.
QAccessibleInterface* LongLineAccessible(LongLineEdit* edit);
// The same for a plain line edit (the options dialog's stack size), whose
// own interface splits its text into runs that cut off its last character.
QAccessibleInterface* LineEditAccessible(QLineEdit* edit);

}  // namespace quorvel
