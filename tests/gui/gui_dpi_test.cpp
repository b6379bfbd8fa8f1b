// The windows scale with the screen: at 192 DPI every window and control is
// twice as large in device pixels as at 96 DPI, whether Qt scales the whole
// window (a device pixel ratio of 2) or the layout itself turns twips into
// more pixels (a logical DPI of 192 with scaling off), and no text is cut
// off and no two controls overlap at either size.
//
// Each screen is a child run of this program on the offscreen platform,
// since a process has one screen setting; the child saves its pictures
// under <build>/screenshots/ and writes what it measured as JSON.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <memory>

#include "calculator.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "qt/calc_view.h"

using namespace quorvel;

namespace {

// The text a control shows on one line, access-key marks dropped; empty
// for controls without text or whose text wraps.
QString OneLineText(QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
  if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && !l->wordWrap()) text = l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
  return text.remove('&');
}

QJsonObject Measure(QWidget* window) {
  const double dpr = window->devicePixelRatioF();
  auto device = [dpr](const QRect& r) {
    return QJsonArray{qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr),
                      qRound(r.height() * dpr)};
  };
  QJsonObject controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.contains('.') || !w->isVisibleTo(window) ||
        w->parentWidget() == nullptr)
      continue;
    QJsonObject c;
    c["rect"] = device(w->geometry());
    c["parent"] = w->parentWidget()->objectName();
    c["parentSize"] = device(QRect(QPoint(), w->parentWidget()->size()));
    const QString text = OneLineText(w);
    c["text"] = text;
    // What the text needs across, with the room a button's or a box's
    // frame takes from it.
    int frame = 0;
    if (qobject_cast<QAbstractButton*>(w) != nullptr || qobject_cast<QLineEdit*>(w) != nullptr)
      frame = 4;
    c["textWidth"] =
        text.isEmpty() ? 0 : qRound((w->fontMetrics().horizontalAdvance(text) + frame) * dpr);
    c["textHeight"] = text.isEmpty() ? 0 : qRound(w->fontMetrics().height() * dpr);
    // A label's text stands at its top; the rest of its box may lie under
    // the next control without hiding anything.
    QRect ink = w->geometry();
    if (auto* l = qobject_cast<QLabel*>(w);
        l != nullptr && l->alignment().testFlag(Qt::AlignTop) && !text.isEmpty())
      ink.setHeight(std::min(ink.height(), w->fontMetrics().height()));
    c["ink"] = device(ink);
    c["frame"] = qobject_cast<QGroupBox*>(w) != nullptr;
    // Where the style draws a check box's or an option button's indicator.
    const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
    if (radio || qobject_cast<QCheckBox*>(w) != nullptr) {
      QStyleOptionButton option;
      option.initFrom(w);
      option.text = static_cast<QAbstractButton*>(w)->text();
      const QRect indicator = w->style()->subElementRect(
          radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, w);
      c["indicator"] = device(indicator);
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
      c["textWidth"] = qRound((box->fontMetrics().horizontalAdvance(box->title()) + 8) * dpr);
      // The frame's line runs through the middle of its caption.
      c["line"] = qRound(box->fontMetrics().height() / 2 * dpr);
    }
    if (auto* l = qobject_cast<QLabel*>(w))
      c["textLeft"] = qRound((w->x() + l->contentsMargins().left()) * dpr);
    controls[name] = c;
  }
  QJsonObject out;
  out["size"] = device(QRect(QPoint(), window->size()));
  // The working area below the menu bar, whose height is the style's.
  if (QWidget* client = window->findChild<QWidget*>(window->objectName() + ".client"))
    out["client"] = device(QRect(QPoint(), client->size()));
  out["controls"] = controls;
  return out;
}

// The child: draws the windows on the screen it was started with.
int Render(int argc, char** argv, const QString& tag, const QString& report) {
  QApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
  RunningCalc running;
  running.Start(home.path().toStdString());
  Calc& calc = *running.calc;
  CalcView& view = *running.view;
  QJsonObject out;
  out["logicalDpi"] = view.Main().Window()->logicalDpiX();
  out["dpr"] = view.Main().Window()->devicePixelRatioF();
  auto take = [&](const QString& name, QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window)) return;
    window->grab().save(ScreenshotPath(name + "-" + tag));
    out[name] = Measure(window);
  };
  // The main window at work: the level labels beside a deep stack, and a
  // message longer than its line (the drop of an empty stack).
  view.Dispatch([&calc] {
    if (!calc.ShowStackLabels) KeyStroke(calc, KeyEvent{vk::F7});
    Click(calc, "btnback");
    for (int i = 1; i <= 8; ++i) PushEntry(calc, std::to_string(i * 11));
  });
  take("main", view.Main().Window());
  {
    // Where each label stands against the middle of its row.
    QListView* list = view.Main().StackWidget();
    const double dpr = view.Main().Window()->devicePixelRatioF();
    QJsonArray offsets;
    for (int i = 0; i < 6 && list->model()->rowCount() == 8; ++i) {
      QWidget* label = view.Main().Widget("lblstacknums(" + std::to_string(i) + ")");
      const QRect row =
          list->visualRect(list->model()->index(list->model()->rowCount() - 1 - i, 0));
      const QPoint rowCentre = list->viewport()->mapTo(view.Main().Window(), row.center());
      const QPoint labelCentre = label->mapTo(view.Main().Window(), label->rect().center());
      offsets.append(qRound((labelCentre.y() - rowCentre.y()) * dpr));
    }
    QJsonObject main = out["main"].toObject();
    main["labelOffsets"] = offsets;
    main["rowHeight"] = qRound(list->visualRect(list->model()->index(0, 0)).height() * dpr);
    main["viewportHeight"] = qRound(list->viewport()->height() * dpr);
    main["message"] = qobject_cast<QLineEdit*>(view.Main().Widget("txterror"))->cursorPosition();
    out["main"] = main;
  }
  // The other pictures as the window opens: no labels, "Ready" (a digit
  // typed and taken back).
  view.Dispatch([&calc] {
    KeyStroke(calc, KeyEvent{vk::F7});
    Click(calc, "btnnumber(1)");
    Click(calc, "btnback");
  });
  view.Dispatch([&calc] { Click(calc, "btnfunctions"); });
  take("main-widened", view.Main().Window());
  view.Dispatch([&calc] { Click(calc, "mnuoptions"); });
  if (view.Dialog("frmoptions") != nullptr && calc.frmoptions.visible)
    take("options", view.Dialog("frmoptions")->Window());
  view.Dispatch([&calc] { Click(calc, "frmoptions.btncancel"); });
  view.Dispatch([&calc] { Click(calc, "btnabout"); });
  if (view.Dialog("frmabout") != nullptr && calc.frmabout.visible)
    take("about", view.Dialog("frmabout")->Window());
  QFile file(report);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QJsonDocument(out).toJson());
  return 0;
}

bool Near(int a, int b) {
  return std::abs(a - b) <= 2;
}

QRect Rect(const QJsonValue& v) {
  return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
}

// Two controls overlap when they share more than the pixel or two of a
// border that rounding gives; a control standing wholly on a frame is
// drawn over it on purpose.
bool Overlap(const QJsonObject& a, const QJsonObject& b) {
  const QRect ra = Rect(a["ink"]), rb = Rect(b["ink"]);
  const QRect both = ra.intersected(rb);
  if (both.isEmpty() || both.width() <= 2 || both.height() <= 2) return false;
  if (a["frame"].toBool() && ra.contains(rb)) return false;
  if (b["frame"].toBool() && rb.contains(ra)) return false;
  return true;
}

}  // namespace

class DpiTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString program_;
  QHash<QString, QJsonObject> runs_;

  // One row of test data per screen.
  static void EachScreen() {
    QTest::addColumn<QString>("tag");
    for (const char* tag : {"96dpi", "192dpi-scaled", "192dpi-layout"})
      QTest::addRow("%s", tag) << tag;
  }
  QJsonObject Window(const QString& tag, const QString& window) {
    return runs_[tag][window].toObject();
  }

  // Runs the child on a screen of `dpi`; `scale` lets Qt scale the
  // windows, otherwise the layout sees the DPI itself.
  bool Run(const QString& tag, int dpi, bool scale) {
    const QString config = dir_.filePath(tag + ".json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":1920,"height":1080,)"
                              R"("logicalDpi":%1,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(dpi)
                   .toUtf8());
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.remove("QT_SCALE_FACTOR");
    env.remove("QT_FONT_DPI");
    env.insert("QT_ENABLE_HIGHDPI_SCALING", scale ? "1" : "0");
    QProcess child;
    child.setProcessEnvironment(env);
    const QString report = dir_.filePath(tag + "-report.json");
    child.start(program_, {"--render", tag, report});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
      qWarning() << child.readAllStandardError();
      return false;
    }
    QFile in(report);
    if (!in.open(QIODevice::ReadOnly)) return false;
    runs_[tag] = QJsonDocument::fromJson(in.readAll()).object();
    return true;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    program_ = QCoreApplication::applicationFilePath();
    QVERIFY(Run("96dpi", 96, true));
    QVERIFY(Run("192dpi-scaled", 192, true));
    QVERIFY(Run("192dpi-layout", 192, false));
    QCOMPARE(runs_["96dpi"]["dpr"].toDouble(), 1.0);
    QCOMPARE(runs_["192dpi-scaled"]["dpr"].toDouble(), 2.0);
    QCOMPARE(runs_["192dpi-layout"]["dpr"].toDouble(), 1.0);
    QCOMPARE(runs_["192dpi-layout"]["logicalDpi"].toInt(), 192);
  }

  void everythingIsTwiceAsLargeAt192Dpi_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("window");
    for (const char* tag : {"192dpi-scaled", "192dpi-layout"})
      for (const char* window : {"main", "main-widened", "options", "about"})
        QTest::addRow("%s %s", tag, window) << tag << window;
  }
  void everythingIsTwiceAsLargeAt192Dpi() {
    QFETCH(QString, tag);
    QFETCH(QString, window);
    const QJsonObject small = Window("96dpi", window);
    const QJsonObject large = Window(tag, window);
    QVERIFY2(!small.isEmpty() && !large.isEmpty(), "the window did not open");
    for (int i = 2; i < 4; ++i)
      QVERIFY2(Near(large["client"][i].toInt(), 2 * small["client"][i].toInt()), "window size");
    QVERIFY(Near(large["size"][2].toInt(), 2 * small["size"][2].toInt()));
    QVERIFY(large["size"][3].toInt() >= 2 * small["size"][3].toInt() - 8);
    const QJsonObject smallControls = small["controls"].toObject();
    const QJsonObject largeControls = large["controls"].toObject();
    QCOMPARE(largeControls.keys(), smallControls.keys());
    for (const QString& name : smallControls.keys()) {
      const QJsonArray a = smallControls[name]["rect"].toArray();
      const QJsonArray b = largeControls[name]["rect"].toArray();
      for (int i = 0; i < 4; ++i) QVERIFY2(Near(b[i].toInt(), 2 * a[i].toInt()), qPrintable(name));
      // Fonts are sized by points, so the text grows with the screen too.
      const int textSmall = smallControls[name]["textHeight"].toInt();
      const int textLarge = largeControls[name]["textHeight"].toInt();
      QVERIFY2(textLarge >= 2 * textSmall - 3 && textLarge <= 2 * textSmall + 3, qPrintable(name));
    }
    QImage picture(ScreenshotPath(window + "-" + tag));  // menu bar included
    QImage original(ScreenshotPath(window + "-96dpi"));
    QVERIFY(!picture.isNull() && !original.isNull());
    QVERIFY(Near(picture.width(), 2 * original.width()));
    QVERIFY(picture.height() >= 2 * original.height() - 8);
  }

  void theLevelLabelsStandBesideTheirRows_data() { EachScreen(); }
  void theLevelLabelsStandBesideTheirRows() {
    QFETCH(QString, tag);
    const QJsonObject main = Window(tag, "main");
    const double scale = tag == "96dpi" ? 1 : 2;
    // Rows of 180 twips, six of them whole in the list, each beside its label.
    QCOMPARE(main["rowHeight"].toInt(), qRound(12 * scale));
    QVERIFY(6 * main["rowHeight"].toInt() <= main["viewportHeight"].toInt());
    const QJsonArray offsets = main["labelOffsets"].toArray();
    QCOMPARE(offsets.size(), 6);
    for (int i = 0; i < 6; ++i)
      QVERIFY2(std::abs(offsets[i].toInt()) <= 2 * scale,
               qPrintable(QString("\"%1:\" %2 px off its row").arg(i + 1).arg(offsets[i].toInt())));
    // The long message is shown from its first character.
    QCOMPARE(main["message"].toInt(), 0);
  }

  // Inside a frame the controls stand below the frame's line, and a
  // caption beside a check box or an option button keeps clear of it.
  void checkBoxesAndOptionButtonsHaveRoom_data() { EachScreen(); }
  void checkBoxesAndOptionButtonsHaveRoom() {
    QFETCH(QString, tag);
    const QJsonObject controls = Window(tag, "options")["controls"].toObject();
    const int gap = tag == "96dpi" ? 2 : 4;
    int captions = 0;
    for (const QString& name : controls.keys()) {
      const QJsonObject c = controls[name].toObject();
      if (!c.contains("indicator")) continue;
      const QRect box = Rect(c["rect"]);
      const QRect indicator = Rect(c["indicator"]).translated(box.topLeft());
      const QJsonObject frame = controls[c["parent"].toString()].toObject();
      if (frame["frame"].toBool())
        QVERIFY2(indicator.top() > frame["line"].toInt(),
                 qPrintable(name + " stands on its frame's line"));
      for (const QString& other : controls.keys()) {
        const QJsonObject l = controls[other].toObject();
        const QRect r = Rect(l["rect"]);
        if (!l.contains("textLeft") || l["parent"] != c["parent"] || r.left() < box.right() ||
            r.left() > box.right() + 8 * gap || r.bottom() < box.top() || r.top() > box.bottom())
          continue;
        ++captions;
        QVERIFY2(l["textLeft"].toInt() - indicator.right() > gap,
                 qPrintable(QString("%1 touches %2").arg(other, name)));
      }
    }
    QVERIFY(captions >= 2);  // "Degrees" and "Radians" at least
  }

  void nothingIsCutOffOrOverlaps_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("window");
    for (const char* tag : {"96dpi", "192dpi-scaled", "192dpi-layout"})
      for (const char* window : {"main-widened", "options", "about"})
        QTest::addRow("%s %s", tag, window) << tag << window;
  }
  void nothingIsCutOffOrOverlaps() {
    QFETCH(QString, tag);
    QFETCH(QString, window);
    const QJsonObject controls = Window(tag, window)["controls"].toObject();
    QVERIFY(!controls.isEmpty());
    const QStringList names = controls.keys();
    for (const QString& name : names) {
      const QJsonObject c = controls[name].toObject();
      const QJsonArray r = c["rect"].toArray();
      const QJsonArray parent = c["parentSize"].toArray();
      QVERIFY2(r[0].toInt() >= 0 && r[1].toInt() >= 0, qPrintable(name + " starts outside"));
      QVERIFY2(r[0].toInt() + r[2].toInt() <= parent[2].toInt() + 1 &&
                   r[1].toInt() + r[3].toInt() <= parent[3].toInt() + 1,
               qPrintable(name + " ends outside " + c["parent"].toString()));
      if (c.contains("indicator")) {
        const QRect indicator = Rect(c["indicator"]);
        QVERIFY2(QRect(0, 0, r[2].toInt(), r[3].toInt()).contains(indicator),
                 qPrintable(name + " cuts off its indicator"));
      }
      QVERIFY2(c["textWidth"].toInt() <= r[2].toInt(),
               qPrintable(QString("%1 cuts off \"%2\"").arg(name, c["text"].toString())));
      QVERIFY2(c["textHeight"].toInt() <= r[3].toInt() + 2,
               qPrintable(QString("%1 is too low for \"%2\"").arg(name, c["text"].toString())));
      for (const QString& other : names) {
        if (other <= name || controls[other]["parent"] != c["parent"]) continue;
        QVERIFY2(!Overlap(c, controls[other].toObject()), qPrintable(name + " overlaps " + other));
      }
    }
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--render") == 0) {
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const QString report = QString::fromLocal8Bit(argv[3]);
    int childArgc = 1;
    return Render(childArgc, argv, tag, report);
  }
  QApplication app(argc, argv);
  DpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "gui_dpi_test.moc"
