// The same-pixels yardstick: the first frame of the calculator's main
// window drawn with stock Qt widgets (the menu bar's titles, every control
// at its place with its caption, font and colours, the window's size) and
// nothing else: no calculator, no behaviour, no accessibility, no hints.
// What the calculator takes beyond this program to start is its own.
//
// The table it draws (first_frame.inc) is written at build time by
// quorvel_first_frame from the calculator's model; this file only turns
// the table into widgets, the way any Qt program would.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

enum class Kind { Button, Label, TextBox, ListBox, ComboBox, Frame, CheckBox, OptionButton };

struct FrameFont {
  const char* face;
  double points;
  bool bold, italic;
};
struct FrameColour {
  bool set;
  int r, g, b;
};
struct FrameWindow {
  const char* caption;
  int left, top, width, height;  // place and working area, twips
};
struct FrameControl {
  Kind kind;
  int parent;  // the row of its frame, -1 for the working area
  const char* caption;
  int left, top, width, height;
  bool ownFont;  // else it inherits its frame's or the window's
  FrameFont font;
  FrameColour fore, back;
  bool transparent, enabled, locked, border;
  int align;          // 0 left, 1 centre, 2 right
  int rowHeight;      // a list's rows, twips
  const char* items;  // a list's or a drop-down's rows, each ended by '\n'
  int listIndex;
  bool checked, focus;
};

#include "first_frame.inc"

// The stock menu bar asks the style for its extension button's icon when
// it is made, which loads image plugins the window never needs before the
// bar overflows; a style that makes no such icon keeps that out.
class NoExtensionIconStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon();
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

// The designed faces are seldom installed under their own names: the
// first installed of the metric-compatible faces stands in.
QFont Font(const FrameFont& spec) {
  static const QStringList installed = QFontDatabase::families();
  QString family = QString::fromUtf8(spec.face);
  QStringList candidates{family};
  if (family == QLatin1String("Arial")) candidates += {"Liberation Sans", "Arimo", "DejaVu Sans"};
  if (family == QLatin1String("Arial Narrow"))
    candidates += {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed"};
  for (const QString& candidate : candidates)
    if (installed.contains(candidate, Qt::CaseInsensitive)) {
      family = candidate;
      break;
    }
  QFont font(family);
  font.setPointSizeF(spec.points);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  return font;
}

void Colour(QWidget* w, const FrameControl& c) {
  const bool field = c.kind == Kind::TextBox || c.kind == Kind::ListBox || c.kind == Kind::ComboBox;
  if (!c.fore.set && !c.back.set) {
    if (!field) w->setAutoFillBackground(false);
    return;
  }
  QPalette p = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (c.fore.set) {
      const QColor fore(c.fore.r, c.fore.g, c.fore.b);
      p.setColor(group, field ? QPalette::Text : QPalette::WindowText, fore);
      p.setColor(group, QPalette::ButtonText, fore);
    }
    if (c.back.set)
      p.setColor(group, field ? QPalette::Base : QPalette::Window,
                 QColor(c.back.r, c.back.g, c.back.b));
  }
  w->setPalette(p);
  if (!field) w->setAutoFillBackground(c.back.set && !c.transparent);
}

QStringList Rows(const char* items) {
  QStringList rows = QString::fromUtf8(items).split(QLatin1Char('\n'));
  rows.removeLast();
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(new NoExtensionIconStyle);
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window.setWindowTitle(QString::fromUtf8(kWindow.caption));
  int dpi = window.logicalDpiX();
  if (dpi <= 0) dpi = 96;
  const auto px = [dpi](int twips) { return qRound(twips * dpi / 1440.0); };

  auto* client = new QWidget(&window);
  client->setFont(Font(kCommonFont));
  std::vector<QWidget*> made;
  for (const FrameControl& c : kControls) {
    QWidget* parent = c.parent < 0 ? client : made[static_cast<std::size_t>(c.parent)];
    const QString caption = QString::fromUtf8(c.caption);
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::Button:
        w = new QPushButton(caption, parent);
        break;
      case Kind::TextBox: {
        auto* edit = new QLineEdit(caption, parent);
        edit->setReadOnly(c.locked);
        if (c.locked && c.enabled) edit->setCursorPosition(0);
        if (!c.enabled) edit->setFocusPolicy(Qt::NoFocus);
        w = edit;
        break;
      }
      case Kind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFrameStyle(QFrame::Box | QFrame::Plain);
        list->setLineWidth(1);
        for (const QString& row : Rows(c.items)) {
          auto* item = new QListWidgetItem(row, list);
          if (c.rowHeight > 0) item->setSizeHint(QSize(1, px(c.rowHeight)));
        }
        w = list;
        break;
      }
      case Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->addItems(Rows(c.items));
        combo->setCurrentIndex(c.listIndex);
        w = combo;
        break;
      }
      case Kind::Frame:
        w = new QGroupBox(caption, parent);
        break;
      case Kind::CheckBox:
      case Kind::OptionButton: {
        QAbstractButton* box = c.kind == Kind::CheckBox
                                   ? static_cast<QAbstractButton*>(new QCheckBox(caption, parent))
                                   : new QRadioButton(caption, parent);
        box->setChecked(c.checked);
        w = box;
        break;
      }
      case Kind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setAlignment(c.align == 1   ? Qt::AlignHCenter | Qt::AlignVCenter
                            : c.align == 2 ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignLeft | Qt::AlignTop);
        if (c.border) {
          label->setFrameShape(QFrame::Box);
          label->setLineWidth(1);
        }
        w = label;
        break;
      }
    }
    w->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
    if (c.ownFont) w->setFont(Font(c.font));
    if (auto* label = qobject_cast<QLabel*>(w))
      label->setWordWrap(px(c.height) >= 2 * QFontMetrics(label->font()).lineSpacing());
    Colour(w, c);
    w->setEnabled(c.enabled);
    if (c.focus) w->setFocus(Qt::OtherFocusReason);
    made.push_back(w);
  }

  const int width = px(kWindow.width), height = px(kWindow.height);
  int menuPx = 0;
  if (kMenus[0] != nullptr) {
    auto* bar = new QMenuBar(&window);
    bar->setNativeMenuBar(false);
    for (const char* const* title = kMenus; *title != nullptr; ++title)
      bar->addMenu(QString::fromUtf8(*title));
    menuPx = bar->sizeHint().height();
    bar->setGeometry(0, 0, width, menuPx);
  }
  client->setGeometry(0, menuPx, width, height);
  window.setFixedSize(width, height + menuPx);
  // At its designed place, moved just far enough to stand whole on screen.
  QPoint at(px(kWindow.left), px(kWindow.top));
  if (QScreen* screen = QGuiApplication::screenAt(at)) {
    const QRect area = screen->availableGeometry();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    at = {std::max(area.left(), std::min(at.x(), area.right() + 1 - window.width())),
          std::max(area.top(), std::min(at.y(), area.bottom() + 1 - window.height() - title))};
  }
  window.move(at);
  window.show();
  return QApplication::exec();
}
