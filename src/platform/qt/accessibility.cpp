#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/form_view.h"

namespace quorvel {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

// A plain top-level widget reads as a "filler" to the desktop's
// accessibility bus; a screen reader then does not say it is a window.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* w)
      : QAccessibleWidget(
            w, w->objectName() == "maincalc" ? QAccessible::Window : QAccessible::Dialog) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.modal = widget()->isModal();
    return s;
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("quorvel::Announcer"))
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  // FormWindow has no meta-object of its own: it asks as a QWidget.
  if (className == QLatin1String("QWidget"))
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new WindowAccessible(window);
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName("announcer");
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void Announcer::Announce(const QString& text) {
  text_ = text;
  // The screen reader reads the name when it takes up the event, a moment
  // later; so one announcement per event, the whole text in it.
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace quorvel
