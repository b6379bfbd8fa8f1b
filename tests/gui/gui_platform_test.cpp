// The real platform services: message boxes, the settings file, files and
// folders.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "qt/qt_platform.h"
#include "shell/help.h"

using namespace quorvel;

// Drives QtPlatform against the real desktop and file system and checks what it leaves on screen
// and on disk. Qt Test calls initTestCase first, which points the XDG settings and data folders
// into one temporary folder, and then runs the other slots in the order they are declared. That
// folder lasts for the whole run, so a slot can meet files left by an earlier one; the settings
// slots share one file and clear it, overwrite it or put its permissions back as they need.
// Message boxes are answered by a timer set before the blocking call, and the concurrent-write
// slot forks real processes.
class PlatformTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;

  // Answers the next message box by pressing `key` once it is up, after
  // noting what it shows.
  struct Seen {
    QString title, text, defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
  };
  // The zero timer cannot fire until an event loop runs, and the next one to run is the box's own,
  // inside ShowMessage. So this must be called before ShowMessage, and `seen`, captured by
  // reference, must outlive that call. With no message box up it presses nothing and `seen` keeps
  // its initial values.
  void AnswerNextBox(Seen& seen, int key) {
    QTimer::singleShot(0, this, [&seen, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      if (box->defaultButton() != nullptr) seen.defaultText = box->defaultButton()->text();
      for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove('&');
      // The key closes the box, so everything is read from it before this.
      QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
  }

 private slots:
  // Both variables must be set before a slot asks QtPlatform for a path; otherwise the tests would
  // work on the user's own settings and data.
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/data"));
  }

  // Enum values travel as int, so Qt's metatype system need not know the enums. defaultButton
  // counts from 0: with YesNo, 0 makes Enter answer Yes and 1 makes it answer No. The Esc row has
  // OK as its default and still expects Cancel, so an answer taken from the default button would
  // fail there.
  void messageBoxesAnswerWithTheirButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("qtIcon");
    QTest::newRow("OK by Enter") << int(MsgButtons::OK) << int(MsgIcon::Exclamation) << 0
                                 << int(Qt::Key_Return) << int(MsgAnswer::OK) << "OK"
                                 << int(QMessageBox::Warning);
    QTest::newRow("Yes is the default")
        << int(MsgButtons::YesNo) << int(MsgIcon::Question) << 0 << int(Qt::Key_Return)
        << int(MsgAnswer::Yes) << "Yes" << int(QMessageBox::Question);
    QTest::newRow("No as the default")
        << int(MsgButtons::YesNo) << int(MsgIcon::Question) << 1 << int(Qt::Key_Return)
        << int(MsgAnswer::No) << "No" << int(QMessageBox::Question);
    QTest::newRow("Esc cancels") << int(MsgButtons::OKCancel) << int(MsgIcon::Stop) << 0
                                 << int(Qt::Key_Escape) << int(MsgAnswer::Cancel) << "OK"
                                 << int(QMessageBox::Critical);
  }
  void messageBoxesAnswerWithTheirButtons() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QString, defaultText);
    QFETCH(int, qtIcon);
    QtPlatform platform;
    // The hook has to run exactly once for each box shown.
    int redraws = 0;
    platform.beforeMessage = [&redraws] { ++redraws; };
    Seen seen;
    AnswerNextBox(seen, key);
    MessageBoxRequest request{"Stack file not found", "Quorvel 1.02",
                              static_cast<MsgButtons>(buttons), static_cast<MsgIcon>(icon),
                              defaultButton};
    QCOMPARE(int(platform.ShowMessage(request)), answer);
    QCOMPARE(seen.title, QString("Quorvel 1.02"));
    QCOMPARE(seen.text, QString("Stack file not found"));
    QCOMPARE(int(seen.icon), qtIcon);
    // AnswerNextBox strips the mnemonic mark from the button list but not from the default
    // button's text, so it is removed here.
    QCOMPARE(seen.defaultText.remove('&'), defaultText);
    QCOMPARE(seen.buttons.size(), buttons == int(MsgButtons::OK) ? 1 : 2);
    QCOMPARE(redraws, 1);
  }

  void settingsLiveInAnIniFileAndSurviveReopening() {
    QtPlatform platform;
    const QString path = QString::fromStdString(QtPlatform::SettingsFilePath());
    QCOMPARE(path, home_.path() + "/config/Quorvel/Quorvel.conf");
    // Starts from no file, and `existed` starts as true, so the false checked below can only have
    // been written by SettingsOpen.
    QFile::remove(path);
    bool existed = true;
    QVERIFY(platform.SettingsOpen(existed));
    QVERIFY(!existed);
    std::string text;
    QVERIFY(!platform.SettingsQuery("StackHeight", text));
    QVERIFY(platform.SettingsSet("StackHeight", "120"));
    // A lone tab is white space that a reader of INI text could trim away; it has to come back
    // after reopening.
    QVERIFY(platform.SettingsSet("PasteDelimeter", "\t"));
    const std::string longText(300, 'x');
    QVERIFY(platform.SettingsSet("FixDigits", longText));
    platform.SettingsClose();

    QVERIFY(platform.SettingsOpen(existed));
    QVERIFY(existed);
    QVERIFY(platform.SettingsQuery("StackHeight", text));
    QCOMPARE(text, std::string("120"));
    QVERIFY(platform.SettingsQuery("PasteDelimeter", text));
    QCOMPARE(text, std::string("\t"));
    QVERIFY(platform.SettingsQuery("FixDigits", text));
    QCOMPARE(text, longText);  // handed back whole; the caller applies its limit
    platform.SettingsClose();

    // Reads the raw bytes, since a round trip through the platform alone would not show the format
    // on disk.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    QVERIFY(contents.contains("[General]"));
    QVERIFY(contents.contains("StackHeight=120"));
  }

  // QSettings takes a bare comma in an INI value as a list separator, so the value a,b could come
  // back as two strings; the query must give the single text "a,b". The file is written by hand
  // because a value saved through the platform might be quoted.
  void aHandEditedValueWithACommaReadsAsOneText() {
    const QString path = QString::fromStdString(QtPlatform::SettingsFilePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nPasteDelimeter=a,b\n");
    file.close();
    QtPlatform platform;
    bool existed = false;
    QVERIFY(platform.SettingsOpen(existed));
    std::string text;
    QVERIFY(platform.SettingsQuery("PasteDelimeter", text));
    QCOMPARE(text, std::string("a,b"));
    platform.SettingsClose();
  }

  void aReadOnlySettingsFileRefusesWrites() {
    if (geteuid() == 0) QSKIP("file permissions do not bind the superuser");
    const QString path = QString::fromStdString(QtPlatform::SettingsFilePath());
    QtPlatform platform;
    bool existed = false;
    QVERIFY(platform.SettingsOpen(existed));
    // Makes sure the file exists before its permissions are changed.
    QVERIFY(platform.SettingsSet("Showmenus", "True"));
    platform.SettingsClose();
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Opening a read-only file still succeeds; only the write is refused.
    QVERIFY(platform.SettingsOpen(existed));
    QVERIFY(!platform.SettingsSet("Showmenus", "False"));
    platform.SettingsClose();
    // Gives write permission back, as the file stays in the shared folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  void atomicWriteReplacesTheWholeFile() {
    QtPlatform platform;
    const std::string path = platform.JoinPath(home_.path().toStdString(), "stack.dat");
    QCOMPARE(path, (home_.path() + "/stack.dat").toStdString());
    QCOMPARE(platform.JoinPath("/data/", "vars.dat"), std::string("/data/vars.dat"));
    QVERIFY(!platform.FileExists(path));
    QVERIFY(platform.WriteFileAtomic(path, "3\r\n1\r\n2\r\n3\r\n"));
    // The second text is 7 bytes against the first one's 12, so leftovers of the longer file would
    // show. The explicit length carries the zero byte; without it the string would end after
    // "1\r\n".
    QVERIFY(platform.WriteFileAtomic(path, std::string("1\r\n\0x\r\n", 7)));
    std::string contents;
    QVERIFY(platform.FileExists(path));
    QCOMPARE(platform.ReadFile(path, 100, contents), Platform::FileRead::Read);
    QCOMPARE(contents, std::string("1\r\n\0x\r\n", 7));
    QCOMPARE(platform.ReadFile(path + ".missing", 100, contents), Platform::FileRead::Missing);
    // A missing parent folder makes the write fail.
    QVERIFY(!platform.WriteFileAtomic(home_.path().toStdString() + "/no/such/dir/x", "1"));
    QVERIFY(!platform.FileExists(home_.path().toStdString()));  // a folder is not a file
  }

  void theProgramsFilesGoBesideAPortableCopyElseToTheUsersDataFolder() {
    const QString user = home_.path() + "/data/Quorvel";
    const QString portable = home_.path() + "/portable";
    const QString prefix = home_.path() + "/prefix";
    QVERIFY(QDir().mkpath(portable));
    QVERIFY(QDir().mkpath(prefix + "/bin"));
    QVERIFY(QDir().mkpath(prefix + "/share/quorvel"));
    struct Case {
      QString program;
      bool writable;
      bool holdsData;
      QString folder;
    };
    // For the portable folder either flag is enough to keep the data beside the program, and with
    // neither it goes to the user's folder. For prefix/bin, with share/quorvel next to it, the
    // user's folder is expected whatever the flags say.
    const Case cases[] = {
        {portable, true, false, portable},    {portable, false, false, user},
        {portable, false, true, portable},     // a stick made read-only
        {prefix + "/bin", true, false, user},  // installed, even for root
        {prefix + "/bin", false, true, user},
    };
    for (const Case& c : cases) {
      // Removed before each case, so when the user's folder is the answer, the isDir check proves
      // that the call created it.
      QDir(user).removeRecursively();
      const QString folder = QString::fromStdString(
          QtPlatform::DataFolderFor(c.program.toStdString(), c.writable, c.holdsData));
      QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(c.folder));
      QVERIFY(QFileInfo(folder).isDir());
    }
    // The real check of the program's folder feeds the choice, and the
    // files land where the folder says.
    struct ReadOnlyProgramFolder : QtPlatform {
      bool FolderWritable(const std::string&) override { return false; }
    } locked;
    const std::string data = locked.DataFolder();
    QCOMPARE(QString::fromStdString(data), user);
    QVERIFY(locked.WriteFileAtomic(locked.JoinPath(data, "stack.dat"), "0\r\n"));
    QVERIFY(QFile::exists(user + "/stack.dat"));
  }

  void anInstalledCopyFindsItsHelpDocument() {
    // bin/quorvel beside share/quorvel/quorvel-help.html, as installed.
    const QString prefix = home_.path() + "/help-prefix";
    QVERIFY(QDir().mkpath(prefix + "/bin"));
    QVERIFY(QDir().mkpath(prefix + "/share/quorvel"));
    struct Installed : QtPlatform {
      std::string bin;
      std::string ProgramFolder() override { return bin; }
    } installed;
    installed.bin = (prefix + "/bin").toStdString();
    // With the document not yet there, the answer is an empty path.
    QCOMPARE(QString::fromStdString(HelpDocumentPath(installed, "Quorvel.hlp")), QString());
    QFile doc(prefix + "/share/quorvel/quorvel-help.html");
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.close();
    const QString found = QString::fromStdString(HelpDocumentPath(installed, "Quorvel.hlp"));
    // Canonical paths are compared because the path found may reach share through "..", which a
    // plain text comparison would reject.
    QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(doc).canonicalFilePath());
  }

  void twoCopiesWritingOneFileLeaveItWhole() {
    // Two running copies save the same file over and over while a third
    // reads it: every read finds one copy's file whole, never a mix or a
    // short file, and the file left is the last one written.
    const std::string path = (home_.path() + "/shared-stack.dat").toStdString();
    const std::string a = "500\r\n" + std::string(200000, '1');
    const std::string b = "3\r\n" + std::string(100000, '2');
    QtPlatform reader;
    // Written before the fork, so that the reader's first read cannot find the file missing.
    QVERIFY(reader.WriteFileAtomic(path, a));
    std::vector<pid_t> writers;
    for (const std::string* contents : {&a, &b}) {
      const pid_t pid = fork();
      QVERIFY(pid >= 0);
      if (pid == 0) {
        QtPlatform writer;
        bool ok = true;
        // The write stands left of &&, so a failed one does not stop the later ones, yet `ok`
        // stays false.
        for (int i = 0; i < 200; ++i) ok = writer.WriteFileAtomic(path, *contents) && ok;
        // _exit ends the child here without running destructors; a child returning normally would
        // go on with the test run and delete the temporary folder its parent still uses.
        _exit(ok ? 0 : 1);
      }
      writers.push_back(pid);
    }
    int reads = 0;
    // -1 marks a writer not yet reaped.
    std::vector<int> statuses(writers.size(), -1);
    for (bool running = true; running;) {
      std::string seen;
      // The limit is 1048576 bytes, well above the longer text's 200005.
      QCOMPARE(reader.ReadFile(path, 1u << 20, seen), Platform::FileRead::Read);
      QVERIFY2(seen == a || seen == b, "a torn file");
      ++reads;
      running = false;
      for (std::size_t i = 0; i < writers.size(); ++i) {
        // A reaped child must not be waited for again: waitpid would then return -1, which the
        // code below counts as still running, and the loop would not end.
        if (statuses[i] != -1) continue;
        int status = 0;
        if (waitpid(writers[i], &status, WNOHANG) == writers[i])
          statuses[i] = status;
        else
          running = true;
      }
    }
    for (int status : statuses) QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string last;
    QCOMPARE(reader.ReadFile(path, 1u << 20, last), Platform::FileRead::Read);
    // Either text may be last, as the scheduler decides which writer finishes later.
    QVERIFY(last == a || last == b);
    QVERIFY(reads > 0);
    // No temporary file is left behind.
    QCOMPARE(QDir(home_.path()).entryList({"shared-stack.dat*"}, QDir::Files).size(), 1);
  }

  void foldersAndPrograms() {
    QtPlatform platform;
    QCOMPARE(QString::fromStdString(platform.ProgramFolder()),
             QCoreApplication::applicationDirPath());
    const QString data = QString::fromStdString(platform.DataFolder());
    QVERIFY(QFileInfo(data).isDir());
    // Both folders are accepted, because the choice depends on where the test program was built.
    QVERIFY(data == QCoreApplication::applicationDirPath() ||
            data == home_.path() + "/data/Quorvel");
    // An empty command and a program that does not exist must both be reported as failures.
    QVERIFY(!platform.StartProgram({}));
    QVERIFY(!platform.StartProgram({"/no/such/program-of-quorvel", "quorvel.hlp"}));
    const QString marker = home_.path() + "/started";
    QVERIFY(platform.StartProgram({"/bin/touch", marker.toStdString()}));
    // Polls for the marker, since the started program runs on its own and may not have created it
    // yet.
    QTRY_VERIFY(QFile::exists(marker));
  }
};

QTEST_MAIN(PlatformTest)
#include "gui_platform_test.moc"
