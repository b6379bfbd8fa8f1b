// The smallest honest Qt program of the calculator's shape: one window the
// calculator's size, with a list, two line edits and as many buttons as its
// main window holds, and no behaviour at all.  Start-up time and memory of
// the calculator are measured against this.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace {

// The calculator's main window: its button count and its client size in
// pixels (2910 x 5895 twips at 15 twips a pixel).
constexpr int kButtons = 62;
constexpr int kWidth = 194, kHeight = 393;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt"));
  window.setFixedSize(kWidth, kHeight);

  auto* list = new QListWidget(&window);
  list->setGeometry(4, 24, 184, 74);
  for (int i = 0; i < 6; ++i) list->addItem(QString());
  auto* entry = new QLineEdit(&window);
  entry->setGeometry(4, 100, 184, 22);
  auto* message = new QLineEdit(&window);
  message->setGeometry(4, 4, 184, 18);
  message->setReadOnly(true);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QPushButton(QString::number(i), &window);
    button->setGeometry(4 + (i % 5) * 37, 126 + (i / 5) * 21, 36, 20);
  }
  window.show();
  return QApplication::exec();
}
