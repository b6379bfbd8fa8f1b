#include "qt/long_line_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// QLineEdit's own insets of its text strip within the contents rectangle.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Pixels laid out beyond each edge of the strip: the contents rectangle
// shows a little more than the strip, and glyphs overhang their advance.
constexpr int kSpare = 16;
// How far a piece's end looks for a space to end on, so that no glyph in
// view is shaped differently from the whole line's.
constexpr int kSnap = 48;

int SnapBack(const QString& text, int at) {
  for (int i = at; i > 0 && at - i < kSnap; --i)
    if (text.at(i) == u' ') return i;
  return at;
}

int SnapForward(const QString& text, int at) {
  const int n = int(text.size());
  for (int i = at; i < n && i - at < kSnap; ++i)
    if (text.at(i) == u' ') return i;
  return at;
}

// The characters QLineEdit shows as spaces, so that a font without a glyph
// for them draws no box.
void Printable(QString& s) {
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar::ObjectReplacementCharacter)
      c = QChar(0x20);
  }
}

// Lays out the piece of text as one line, as QLineEdit would draw it.
QTextLine LayOutLine(QTextLayout& layout, QString shown) {
  Printable(shown);
  layout.setText(shown);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

// The top of a text strip `height` high within `r`, aligned as QLineEdit
// aligns its text.
int StripTop(const QRect& r, int height, Qt::Alignment alignment) {
  switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
      return r.y() + r.height() - height - kVerticalMargin;
    case Qt::AlignTop:
      return r.y() + kVerticalMargin;
    default:
      return r.y() + (r.height() - height + 1) / 2;
  }
}

}  // namespace

LongLineEdit::LongLineEdit(QWidget* parent) : QLineEdit(parent) {
  piece_.setCacheEnabled(true);
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { Follow(); });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!long_) return;
    valid_ = false;
    update();
  });
}

void LongLineEdit::EnterLong(bool on) {
  if (on == long_) return;
  long_ = on;
  valid_ = false;
  // Without echo QLineEdit lays out nothing; the text stays its own.
  setEchoMode(on ? QLineEdit::NoEcho : QLineEdit::Normal);
  update();
}

void LongLineEdit::SetWholeText(const QString& text) {
  const bool longText = isReadOnly() && text.size() > kLongText;
  if (longText) EnterLong(true);
  setText(text);
  if (!longText) EnterLong(false);
  if (long_) {
    // setText leaves the cursor at the end, and QLineEdit scrolls the end
    // into view at the right.
    anchor_ = cursorPosition();
    anchorX_ = std::numeric_limits<int>::max();
    valid_ = false;
    update();
  }
}

const LongLineEdit::Line& LongLineEdit::Piece() {
  if (valid_) return line_;
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  r = r.marginsRemoved(textMargins());
  const QString all = text();
  const int n = int(all.size());
  const int width = std::max(1, r.width() - 2 * kHorizontalMargin);

  QTextOption option = piece_.textOption();
  option.setTextDirection(layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  piece_.setTextOption(option);
  piece_.setFont(font());

  int before = 64, after = 64;
  int first = 0, last = 0;
  qreal at = 0;
  QTextLine tl;
  for (int tries = 0; tries < 64; ++tries) {
    anchor_ = std::clamp(anchor_, 0, n);
    anchorX_ = std::clamp(anchorX_, 0, width - 1);
    first = SnapBack(all, std::max(0, anchor_ - before));
    last = SnapForward(all, std::min(n, anchor_ + after));
    tl = LayOutLine(piece_, all.mid(first, last - first));
    at = tl.cursorToX(anchor_ - first);
    // As QLineEdit scrolls: a text that fits starts at the left, the end
    // of one that does not never stands left of the right edge, nor its
    // start right of the left edge.
    if (first == 0 && last == n && qRound(tl.naturalTextWidth()) + 1 <= width) {
      anchorX_ = qRound(at);
      break;
    }
    if (last == n && tl.naturalTextWidth() - at < width - 1 - anchorX_) {
      anchor_ = n;
      anchorX_ = width - 1;
      continue;
    }
    if (first == 0 && at < anchorX_) {
      anchor_ = 0;
      anchorX_ = 0;
      continue;
    }
    const bool leftShort = first > 0 && at < anchorX_ + kSpare;
    const bool rightShort = last < n && tl.naturalTextWidth() - at < width - anchorX_ + kSpare;
    if (!leftShort && !rightShort) break;
    if (leftShort) before = std::min(2 * before, n);
    if (rightShort) after = std::min(2 * after, n);
  }

  const QFontMetrics fm = fontMetrics();
  const int fmHeight = std::max(fm.boundingRect(piece_.text()).height(), fm.height());
  const int top = StripTop(r, fmHeight, QStyle::visualAlignment(layoutDirection(), alignment()));
  line_.contents = r;
  line_.text = QRect(r.x() + kHorizontalMargin, top, width, fmHeight);
  line_.first = first;
  line_.originX = line_.text.x() + anchorX_ - qRound(at);
  line_.top = top - (qRound(tl.ascent()) - fm.ascent());
  valid_ = true;
  return line_;
}

void LongLineEdit::Follow() {
  if (!long_) return;
  const Line& l = Piece();
  const int c = cursorPosition();
  const int width = l.text.width();
  if (c >= l.first && c <= l.first + piece_.text().size()) {
    const int x = l.originX + qRound(piece_.lineAt(0).cursorToX(c - l.first)) - l.text.x();
    if (x >= 0 && x < width) return;
    anchorX_ = x < 0 ? 0 : width - 1;
  } else {
    anchorX_ = c < anchor_ ? 0 : width - 1;
  }
  anchor_ = c;
  valid_ = false;
  update();
}

int LongLineEdit::PositionAt(int x) {
  const Line& l = Piece();
  return l.first + piece_.lineAt(0).xToCursor(x - l.originX, QTextLine::CursorBetweenCharacters);
}

QRect LongLineEdit::CharacterRect(int offset) {
  const int n = int(text().size());
  if (offset < 0 || offset >= n) return {};
  const QFontMetrics fm = fontMetrics();
  const int w = fm.horizontalAdvance(text().at(offset));
  if (!long_) {
    // QLineEdit tells where its cursor is; the character's place follows
    // from the text between the two.
    QTextLayout layout(text().left(std::max(offset, cursorPosition())), font());
    layout.beginLayout();
    QTextLine tl = layout.createLine();
    layout.endLayout();
    const int x =
        cursorRect().center().x() + qRound(tl.cursorToX(offset) - tl.cursorToX(cursorPosition()));
    return {x, cursorRect().top(), w, fm.height()};
  }
  const Line& l = Piece();
  if (offset < l.first || offset >= l.first + piece_.text().size()) return {};
  const int x = l.originX + qRound(piece_.lineAt(0).cursorToX(offset - l.first));
  return {x, l.text.y(), w, fm.height()};
}

int LongLineEdit::OffsetAt(QPoint point) {
  return long_ ? PositionAt(point.x()) : cursorPositionAt(point);
}

void LongLineEdit::paintEvent(QPaintEvent* event) {
  if (!long_) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QPalette pal = palette();
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  const Line& l = Piece();
  p.setClipRect(l.contents);
  p.setPen(pal.text().color());
  QList<QTextLayout::FormatRange> selections;
  if (hasSelectedText()) {
    const int size = int(piece_.text().size());
    const int from = std::clamp(selectionStart() - l.first, 0, size);
    const int to = std::clamp(selectionEnd() - l.first, 0, size);
    if (from < to) {
      QTextLayout::FormatRange range;
      range.start = from;
      range.length = to - from;
      range.format.setBackground(pal.brush(QPalette::Highlight));
      range.format.setForeground(pal.brush(QPalette::HighlightedText));
      selections.append(range);
    }
  }
  piece_.draw(&p, QPoint(l.originX, l.top), selections, l.contents);
}

void LongLineEdit::SelectTo(int position) {
  if (position == selectFrom_)
    setCursorPosition(position);
  else
    setSelection(selectFrom_, position - selectFrom_);
}

void LongLineEdit::CopySelection(QClipboard::Mode mode) const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !hasSelectedText()) return;
  if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return;
  clipboard->setText(selectedText(), mode);
}

void LongLineEdit::mousePressEvent(QMouseEvent* event) {
  if (!long_ || event->button() != Qt::LeftButton) {
    QLineEdit::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  if (doubleClicked_.isValid() &&
      doubleClicked_.msecsTo(QTime::currentTime()) < QApplication::doubleClickInterval() &&
      (at - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
    doubleClicked_ = QTime();
    selectAll();
    CopySelection(QClipboard::Selection);
    return;
  }
  const int position = PositionAt(at.x());
  if (event->modifiers() & Qt::ShiftModifier) {
    if (!hasSelectedText()) selectFrom_ = cursorPosition();
    SelectTo(position);
  } else {
    selectFrom_ = position;
    setCursorPosition(position);
  }
  dragging_ = true;
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!long_) {
    QLineEdit::mouseMoveEvent(event);
    return;
  }
  if (dragging_ && (event->buttons() & Qt::LeftButton))
    SelectTo(PositionAt(event->position().toPoint().x()));
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (!long_) {
    QLineEdit::mouseReleaseEvent(event);
    return;
  }
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    CopySelection(QClipboard::Selection);
  }
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!long_ || event->button() != Qt::LeftButton) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  // The word under the pointer, without the spaces after it, as
  // QLineEdit selects it.
  const int position = PositionAt(event->position().toPoint().x());
  const Line& l = Piece();
  const int size = int(piece_.text().size());
  const int local = std::clamp(position - l.first, 0, size);
  const int next = std::min(local + 1, size);
  const int start = piece_.previousCursorPosition(next, QTextLayout::SkipWords);
  int end = piece_.nextCursorPosition(start, QTextLayout::SkipWords);
  while (end > local && end > start && piece_.text().at(end - 1).isSpace()) --end;
  selectFrom_ = l.first + start;
  SelectTo(l.first + end);
  dragging_ = false;
  doubleClicked_ = QTime::currentTime();
  doubleClickedAt_ = event->position().toPoint();
  CopySelection(QClipboard::Selection);
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
  if (long_) {
    if (event == QKeySequence::Copy) {
      CopySelection(QClipboard::Clipboard);
      return;
    }
    if (event == QKeySequence::SelectAll) {
      selectAll();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (!long_) {
    QLineEdit::contextMenuEvent(event);
    return;
  }
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) return;
  // QLineEdit copies only a text it shows itself.  Its menu names the
  // item only by its caption (as QLineEdit translates it).
  const QString caption = QLineEdit::tr("&Copy");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(caption)) continue;
    action->disconnect(this);
    action->setEnabled(hasSelectedText());
    connect(action, &QAction::triggered, this, [this] { CopySelection(QClipboard::Clipboard); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void LongLineEdit::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ReadOnlyChange:
      // A box the user types into needs QLineEdit's own layout.
      if (!isReadOnly())
        EnterLong(false);
      else if (text().size() > kLongText)
        EnterLong(true);
      break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
      valid_ = false;
      break;
    default:
      break;
  }
  QLineEdit::changeEvent(event);
}

void LongLineEdit::resizeEvent(QResizeEvent* event) {
  valid_ = false;
  QLineEdit::resizeEvent(event);
}

// ------------------------------------------------------------ accessibility

namespace {

// Where a character is drawn and which one is drawn at a point: the long
// line knows; a plain line edit tells no screen reader (as the combo's row).
QRect CharacterPlace(LongLineEdit* edit, int offset) {
  return edit->CharacterRect(offset);
}
QRect CharacterPlace(QLineEdit*, int) {
  return {};
}
int OffsetAtPlace(LongLineEdit* edit, const QPoint& at) {
  return edit->OffsetAt(at);
}
int OffsetAtPlace(QLineEdit*, const QPoint&) {
  return -1;
}

// As Qt's own line box gives itself to the screen reader, but with the
// text it holds, shown or not.
template <typename Edit>
class LineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LineAccessible(Edit* w) : QAccessibleWidget(w, QAccessible::EditableText) {
    addControllingSignal(QLatin1String("textChanged(const QString&)"));
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Value) s = Line()->text();
    if (s.isEmpty()) s = QAccessibleWidget::text(t);
    if (s.isEmpty() && t == QAccessible::Description) s = Line()->placeholderText();
    return s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.readOnly = Line()->isReadOnly();
    s.selectableText = true;
    return s;
  }

  QString text(int start, int end) const override {
    if (start > end) return {};
    return Line()->text().mid(start, end - start);
  }
  int characterCount() const override { return int(Line()->text().size()); }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Line()->hasSelectedText()) return;
    *start = Line()->selectionStart();
    *end = Line()->selectionEnd();
  }
  int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Line()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Line()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Line()->cursorPosition(); }
  void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
  QRect characterRect(int offset) const override {
    QRect r = CharacterPlace(Line(), offset);
    if (r.isNull()) return r;
    r.moveTo(Line()->mapToGlobal(r.topLeft()));
    return r;
  }
  int offsetAtPoint(const QPoint& point) const override {
    return OffsetAtPlace(Line(), Line()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Line()->setCursorPosition(end);
    Line()->setCursorPosition(start);
  }
  // The whole line is one run without attributes: a screen reader that
  // reads a line run by run would otherwise take runs of no width for the
  // line and leave out its last character.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  Edit* Line() const { return static_cast<Edit*>(widget()); }
};

}  // namespace

QAccessibleInterface* LongLineAccessible(LongLineEdit* edit) {
  return new LineAccessible<LongLineEdit>(edit);
}

QAccessibleInterface* LineEditAccessible(QLineEdit* edit) {
  return new LineAccessible<QLineEdit>(edit);
}

}  // namespace quorvel
