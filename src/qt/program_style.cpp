#include "qt/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace quorvel {

namespace {

// Stands for one of the style's standard icons and asks the style for it
// only when someone wants to see or measure it.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  bool isNull() override { return Real().isNull(); }
  QString key() const override { return QStringLiteral("quorvel.deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Real() {
    if (!loaded_) {
      loaded_ = true;
      if (const QStyle* style = style_.data(); style != nullptr)
        real_ = style->standardIcon(which_);
    }
    return real_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon real_;
  bool loaded_ = false;
};

// A dotted frame of single pixels just inside `rect`, the classic sign of
// the keyboard focus.
void DrawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette) {
  painter->save();
  QPen pen(palette.color(QPalette::WindowText), 0);
  pen.setDashPattern({1.0, 1.0});
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

// The border of a check box or an option button in the field's text
// colour, softened towards the field: the styles draw it a shade darker
// than the window, which under a black scheme is black on black, and an
// unticked box vanishes.
void DrawIndicatorBorder(bool round, QPainter* painter, const QRect& rect,
                         const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  const QColor field = palette.color(QPalette::Base);
  const QColor border((text.red() * 7 + field.red() * 3) / 10,
                      (text.green() * 7 + field.green() * 3) / 10,
                      (text.blue() * 7 + field.blue() * 3) / 10);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, round);
  painter->setPen(QPen(border, 1));
  painter->setBrush(Qt::NoBrush);
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  if (round)
    painter->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
  else
    painter->drawRect(box.adjusted(0, 0, -1, -1));
  painter->restore();
}

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      DrawIndicatorBorder(element == PE_IndicatorRadioButton, painter, option->rect,
                          option->palette);
      return;
    }
    if (element != PE_FrameFocusRect) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // Drawn whichever way the focus got there (the styles draw it only
    // after Tab), for check boxes, option buttons and list rows.
    DrawFocusFrame(painter, option->rect, option->palette);
  }

  // Buttons and drop-down lists ask for no focus frame of their own.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
        option->state.testFlag(State_Selected) && !option->state.testFlag(State_Sunken)) {
      // The keyboard is on the menu bar (Alt alone) with no menu open:
      // the title it is on is highlighted as an open one is, which some
      // styles draw only for the pointer.
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem lit(*item);
        lit.state |= State_Sunken;
        QProxyStyle::drawControl(element, &lit, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus))
      DrawFocusFrame(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                     option->palette);
  }

  // A frame's caption stands on its border line: the controls inside are
  // placed for a caption there, and a caption above the line would push
  // the line down onto their first row.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    if (control == CC_ScrollBar) {
      // The handle stands darker than its groove, whatever the palette: a
      // light handle in a light groove beside a white list reads as the
      // groove itself.
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
      if (bar == nullptr || bar->maximum <= bar->minimum) return;
      const QRect handle = subControlRect(control, bar, SC_ScrollBarSlider, widget);
      if (handle.width() < 4 || handle.height() < 4) return;
      const QColor window = option->palette.color(QPalette::Window);
      const QColor fill = window.lightness() > 96 ? window.darker(160) : window.lighter(220);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setPen(QPen(window.lightness() > 96 ? fill.darker(140) : fill.lighter(130), 0));
      painter->setBrush(fill);
      painter->drawRect(handle.adjusted(1, 1, -2, -2));
      painter->restore();
      return;
    }
    if (control == CC_ComboBox) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      if (option->state.testFlag(State_HasFocus))
        DrawFocusFrame(painter, subControlRect(control, option, SC_ComboBoxEditField, widget),
                       option->palette);
      return;
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr ||
        box->subControls.testFlag(SC_GroupBoxCheckBox)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QFontMetrics& metrics = box->fontMetrics;
    const int inset = metrics.averageCharWidth();
    QRect caption;
    if (!box->text.isEmpty())
      caption = QRect(box->rect.left() + inset, box->rect.top(),
                      metrics.horizontalAdvance(box->text) + inset / 2 * 2, metrics.height());
    // An etched line: a dark one with a light one just inside it.
    const QRect frame = box->rect.adjusted(0, metrics.height() / 2, 0, 0);
    painter->save();
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(box->palette.color(QPalette::Mid), 0));
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(QPen(box->palette.color(QPalette::Light), 0));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->restore();
    if (!caption.isEmpty())
      drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                   box->state.testFlag(State_Enabled), box->text, QPalette::WindowText);
  }

  // Alt pressed and released alone puts the keyboard on the menu bar: it
  // is the way to the Tools menu, which has no access key.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void InstallProgramStyle() {
  QStyle* current = QApplication::style();
  if (current == nullptr || dynamic_cast<ProgramStyle*>(current) != nullptr) return;
  // The same style the program would have had (the desktop's, or the one
  // named on the command line), under the proxy.
  QStyle* base = QStyleFactory::create(current->name());
  if (base == nullptr) return;
  QApplication::setStyle(new ProgramStyle(base));
}

}  // namespace quorvel
