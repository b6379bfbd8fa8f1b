#include "platform/qt/lazy_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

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
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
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
      if (style_) real_ = style_->standardIcon(which_);
    }
    return real_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon real_;
  bool loaded_ = false;
};

class LazyIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void InstallLazyIconStyle() {
  QStyle* current = QApplication::style();
  if (current == nullptr || dynamic_cast<LazyIconStyle*>(current) != nullptr) return;
  // The same style the program would have had (the desktop's, or the one
  // named on the command line), under the proxy.
  QStyle* base = QStyleFactory::create(current->name());
  if (base == nullptr) return;
  QApplication::setStyle(new LazyIconStyle(base));
}

}  // namespace quorvel
