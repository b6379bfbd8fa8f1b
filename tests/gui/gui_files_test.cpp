// The window build's own file, settings, bell and program services against
// what a real system can put in their way: a full disk, links, FIFOs and
// devices, stale lock files, huge and unreadable files, a help viewer that
// fails.  Whatever might hang runs in a child process with a watchdog.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calculator.h"
#include "core/calc.h"
#include "core/events.h"
#include "core/stack_store.h"
#include "gui_support.h"
#include "platform/qt/calc_view.h"
#include "platform/qt/qt_platform.h"
#include "settings/stack_file.h"
#include "vars/user_vars.h"
#include "vars/vars_file.h"

using namespace quorvel;
using FileRead = Platform::FileRead;

namespace {

const std::string kOldStack = "2\r\n1.5\r\n-3\r\n";
const std::string kOldVars = "2\r\n\"a\",2\r\n\"b\",7\r\n";
const std::string kOldSettings =
    "[General]\nAngleMode=Degrees\nBeeponError=True\nFixDigits=0\nPasteDelimeter=Space\n"
    "PromptOnExit=False\nSaveOnExit=True\nSaveStackonExit=True\nSaveVarsOnExit=True\n"
    "ShowStackLabels=False\nShowmenus=True\nStackHeight=50\n";

std::string Slurp(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

void Put(const QString& path, const std::string& contents) {
  QFile::remove(path);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(contents.data(), static_cast<qint64>(contents.size()));
}

std::vector<std::string> Texts(const std::vector<MessageBoxRequest>& boxes) {
  std::vector<std::string> texts;
  for (const MessageBoxRequest& b : boxes) texts.push_back(b.text);
  return texts;
}

// Runs `body` in a child process and hands back what it wrote to its pipe;
// a child that blocks is killed by its alarm, and `status` tells.
// From here on a write past `bytes` fails as on a full disk, without the
// signal that would end the process.
void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

std::string InChild(const std::function<std::string()>& body, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return "<no pipe>";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    alarm(20);
    const std::string answer = body();
    std::size_t done = 0;
    while (done < answer.size()) {
      const ssize_t n = write(fds[1], answer.data() + done, answer.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(pid, &status, 0);
  return answer;
}

// The user `nobody`, whom root can hand files and a child process to.
struct OtherUser {
  bool found = false;
  uid_t uid = 0;
  gid_t gid = 0;
};
OtherUser Nobody() {
  const passwd* user = getpwnam("nobody");
  if (user == nullptr || user->pw_uid == 0) return {};
  return {true, user->pw_uid, user->pw_gid};
}

// Runs `body` in a child process that has become `user`.
std::string AsUser(const OtherUser& user, const std::function<std::string()>& body, int& status) {
  return InChild(
      [&] {
        if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)
          return std::string("<could not become the user>");
        return body();
      },
      status);
}

// A process number that no process has now: a child that has ended.
pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += t + "\n";
  return all;
}

// A calculator on the real platform, started on the files in `folder`.
struct Started {
  // `decide`: the data folder as the program chooses it beside `folder`.
  explicit Started(const QString& folder, bool decide = false)
      : platform(folder.toStdString()), calc(MakeCalculator(platform)) {
    platform.decideDataFolder = decide;
    Startup(calc);
  }
  TestPlatform platform;
  Calc calc;
};

// Counts what the library asks of the bell and what the desktop hears.
class BellPlatform : public TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  int requests = 0;
  int rings = 0;
  void Beep() override {
    ++requests;
    TestPlatform::Beep();
  }

 protected:
  void Ring() override { ++rings; }
};

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  QString data_;
  QString Data(const char* name) const { return data_ + "/" + name; }
  QString Config() const { return QString::fromStdString(QtPlatform::SettingsFilePath()); }

  // The files of an earlier run, every save switched on.
  void EarlierRun() {
    QDir(data_).removeRecursively();
    QDir().mkpath(data_);
    QDir().mkpath(QFileInfo(Config()).absolutePath());
    QFile::remove(Config());
    QDir(Config() + ".lock").removeRecursively();
    QFile::remove(Config() + ".lock");
    Put(Data("stack.dat"), kOldStack);
    Put(Data("vars.dat"), kOldVars);
    Put(Config(), kOldSettings);
  }

  QStringList DataEntries() const {
    return QDir(data_).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/xdg-data"));
    data_ = home_.path() + "/data";
  }

  void init() { EarlierRun(); }

  // A file system that takes fewer bytes than the save needs (a file size
  // limit, as a full disk refuses them): every old file survives byte for
  // byte, each failure is reported as the exit reports it, and nothing
  // half-written is left beside them.
  void aFullDiskAtExitKeepsEveryOldFile() {
    int status = 0;
    const std::string shown = InChild(
        [this] {
          Started run(data_);
          PushEntry(run.calc, "42");
          LimitFileSize(10);
          run.platform.boxes.clear();
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes));
        },
        status);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> expected(11, "setvalue didn't work!");
    expected.push_back("export vars error");
    QCOMPARE(shown, Joined(expected));
    QCOMPARE(Slurp(Data("stack.dat")), kOldStack);
    QCOMPARE(Slurp(Data("vars.dat")), kOldVars);
    QCOMPARE(Slurp(Config()), kOldSettings);
    QCOMPARE(DataEntries(), QStringList({"stack.dat", "vars.dat"}));
    QCOMPARE(QDir(QFileInfo(Config()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Quorvel.conf"}));

    // "Save To File" on the same full disk: the old file stays, the button
    // shows nothing, and the program goes on.
    const std::string button = InChild(
        [this] {
          Started run(data_);
          Click(run.calc, "btnclear_all_vars");
          LimitFileSize(2);
          run.platform.boxes.clear();
          Click(run.calc, "btnsavevars");
          return Joined(Texts(run.platform.boxes)) + (run.calc.ended ? "ended" : "running");
        },
        status);
    QCOMPARE(button, std::string("running"));
    QCOMPARE(Slurp(Data("vars.dat")), kOldVars);
    QCOMPARE(DataEntries(), QStringList({"stack.dat", "vars.dat"}));
  }

  // The same on a real full file system, where root may mount one.
  void aFullTmpfsRefusesTheWholeWrite() {
    const QString mountPoint = home_.path() + "/small-disk";
    QVERIFY(QDir().mkpath(mountPoint));
    if (geteuid() != 0 ||
        mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
      QSKIP("no small tmpfs can be mounted here; the file size limit above stands for it");
    const QString path = mountPoint + "/stack.dat";
    Put(path, kOldStack);
    // Fill what is left.
    QFile filler(mountPoint + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    QtPlatform platform;
    const std::string wanted = "3\r\n" + std::string(20000, '7') + "\r\n";
    const bool written = platform.WriteFileAtomic(path.toStdString(), wanted);
    const std::string kept = Slurp(path);
    const QStringList entries = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden);
    umount(QFile::encodeName(mountPoint).constData());
    QVERIFY(!written);
    QCOMPARE(kept, kOldStack);
    QCOMPARE(entries, QStringList({"filler", "stack.dat"}));
  }

  // A data file that is a link: the save replaces the link by a file of
  // its own in the data folder; the link's target, or the place a dangling
  // link names, is never written or created.
  void linksAreReplacedNeverWrittenThrough() {
    const QString outside = home_.path() + "/outside";
    QVERIFY(QDir().mkpath(outside));
    Put(outside + "/precious.txt", "not a stack file\n");
    QFile::remove(outside + "/nowhere.dat");
    QFile::remove(Data("stack.dat"));
    QFile::remove(Data("vars.dat"));
    QVERIFY(QFile::link(outside + "/precious.txt", Data("stack.dat")));
    QVERIFY(QFile::link(outside + "/nowhere.dat", Data("vars.dat")));

    Started run(data_);
    PushEntry(run.calc, "5");
    Click(run.calc, "btnexit");
    QVERIFY(run.platform.endCalled);

    QCOMPARE(Slurp(outside + "/precious.txt"), std::string("not a stack file\n"));
    QVERIFY(!QFileInfo::exists(outside + "/nowhere.dat"));
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList({"precious.txt"}));
    for (const char* name : {"stack.dat", "vars.dat"}) {
      QVERIFY2(!QFileInfo(Data(name)).isSymLink(), name);
      QVERIFY2(QFileInfo(Data(name)).isFile(), name);
    }
    QCOMPARE(Slurp(Data("stack.dat")), std::string("1\r\n5\r\n"));
    QCOMPARE(Slurp(Data("vars.dat")), std::string("0\r\n"));
  }

  // A folder, FIFO, socket or device in place of a file is a file that
  // cannot be read: reported as such, never opened for blocking I/O, and
  // start-up goes on.  For the settings file it is a store that cannot be
  // opened: the run uses the defaults and the exit says it could not save.
  void specialFilesNeverBlock_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    for (const char* name : {"stack.dat", "vars.dat", "Quorvel.conf"})
      for (const char* kind : {"fifo", "folder", "socket", "device"})
        QTest::newRow(qPrintable(QString("%1 as a %2").arg(name, kind))) << name << kind;
  }
  void specialFilesNeverBlock() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const bool settings = name == "Quorvel.conf";
    const QString path = settings ? Config() : Data(qPrintable(name));
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    int socketFd = -1;
    if (kind == "fifo") {
      QCOMPARE(mkfifo(native.constData(), 0644), 0);
    } else if (kind == "folder") {
      QVERIFY(QDir().mkpath(path));
    } else if (kind == "socket") {
      socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        QSKIP("path too long for a socket");
      std::copy(native.begin(), native.end(), address.sun_path);
      QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else {
      QVERIFY(QFile::link("/dev/zero", path));  // a device that never ends
    }

    int status = 0;
    const std::string shown = InChild(
        [this] {
          Started run(data_);
          std::string out = Joined(Texts(run.platform.boxes));
          out += "depth " + std::to_string(run.calc.stack.Depth()) + "\n";
          out += "vars " + std::to_string(run.calc.UserVarCount) + "\n";
          run.platform.boxes.clear();
          Click(run.calc, "btnexit");
          return out + "exit:\n" + Joined(Texts(run.platform.boxes));
        },
        status);
    if (socketFd >= 0) close(socketFd);
    QVERIFY2(WIFEXITED(status), "the program blocked");
    std::string expected;
    if (settings) {
      // The defaults: no stack file, the variables loaded.
      expected =
          "depth 0\nvars 2\nexit:\n"
          "Quorvel Couldn't save it's settings.  Make sure you have access to the registry\n";
    } else {
      expected = "Import Error: Cannot Read Data File: " + path.toStdString() + "\n" +
                 (name == "stack.dat" ? "depth 0\nvars 2\n" : "depth 2\nvars 0\n") + "exit:\n";
      if (name == "vars.dat" && kind == "folder") expected += "export vars error\n";
    }
    QCOMPARE(shown, expected);
    // A folder stays, and so does whatever is in place of the settings
    // file; the exit replaces anything else in place of a data file.
    const QFileInfo after(path);
    if (kind == "folder") {
      QVERIFY(after.isDir());
    } else {
      QCOMPARE(after.isFile() && !after.isSymLink(), !settings);
    }
    QDir(path).removeRecursively();
    QFile::remove(path);
  }

  // Whatever is left beside the settings file as a lock, the exit writes
  // the settings and ends at once.
  void leftoverLocksHoldNothingUp_data() {
    QTest::addColumn<QString>("lock");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
  }
  void leftoverLocksHoldNothingUp() {
    QFETCH(QString, lock);
    const QString lockPath = Config() + ".lock";
    if (lock == "garbage") Put(lockPath, "\x01\xfe not a lock \n99999999\n");
    if (lock == "folder") QVERIFY(QDir().mkpath(lockPath + "/inside"));
    if (lock == "fifo") QCOMPARE(mkfifo(QFile::encodeName(lockPath).constData(), 0644), 0);
    int status = 0;
    const std::string shown = InChild(
        [this] {
          Started run(data_);
          run.calc.RadiansMode = 1;
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes)) + (run.platform.endCalled ? "ended" : "");
        },
        status);
    QVERIFY2(WIFEXITED(status), "the exit blocked");
    QCOMPARE(shown, std::string("ended"));
    QVERIFY(Slurp(Config()).find("AngleMode=Radians\n") != std::string::npos);
    // The lock is none of ours: it is left as it was.
    QVERIFY(QFileInfo::exists(lockPath));
    QDir(lockPath).removeRecursively();
    QFile::remove(lockPath);
  }

  // A run as root (sudo -E keeps the user's HOME) writes the user's files
  // and leaves them the user's: owner, group and mode kept, a file the user
  // made read-only left alone, and files and folders that root makes there
  // given to the user.  The user's next run then saves everything.
  void aRunAsRootLeavesTheUsersFilesTheirs() {
    const OtherUser user = Nobody();
    if (geteuid() != 0 || !user.found) QSKIP("needs root and the user nobody");
    const QString configFolder = QFileInfo(Config()).absolutePath();
    for (const QString& path : {home_.path(), data_, QFileInfo(configFolder).absolutePath(),
                                configFolder, Config(), Data("stack.dat")}) {
      QCOMPARE(chown(QFile::encodeName(path).constData(), user.uid, user.gid), 0);
      QCOMPARE(chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0640),
               0);
    }
    QVERIFY(QFile::remove(Data("vars.dat")));  // made anew by root
    int status = 0;
    std::string shown = InChild(
        [this] {
          Started run(data_);
          PushEntry(run.calc, "42");
          run.platform.boxes.clear();
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes));
        },
        status);
    QCOMPARE(shown, std::string());
    struct Expected {
      QString path;
      mode_t mode;
    };
    for (const Expected& e : {Expected{Data("stack.dat"), 0640}, Expected{Data("vars.dat"), 0},
                              Expected{Config(), 0640}}) {
      struct stat info {};
      QCOMPARE(lstat(QFile::encodeName(e.path).constData(), &info), 0);
      QVERIFY2(info.st_uid == user.uid && info.st_gid == user.gid, qPrintable(e.path));
      if (e.mode != 0) QCOMPARE(info.st_mode & 07777, e.mode);
    }
    QCOMPARE(Slurp(Data("stack.dat")), std::string("3\r\n42\r\n1.5\r\n-3\r\n"));

    // Root's first run where the user has no settings yet: the folder and
    // the file it makes are the user's.
    const QString fresh = home_.path() + "/fresh-config";
    QVERIFY(QDir().mkpath(fresh));
    QCOMPARE(chown(QFile::encodeName(fresh).constData(), user.uid, user.gid), 0);
    shown = InChild(
        [&] {
          qputenv("XDG_CONFIG_HOME", QFile::encodeName(fresh));
          Started run(data_);
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes));
        },
        status);
    QCOMPARE(shown, std::string());
    for (const QString& path : {fresh + "/Quorvel", fresh + "/Quorvel/Quorvel.conf"}) {
      struct stat info {};
      QCOMPARE(lstat(QFile::encodeName(path).constData(), &info), 0);
      QVERIFY2(info.st_uid == user.uid && info.st_gid == user.gid, qPrintable(path));
    }

    // The user's own next run saves every file, without a word.
    shown = AsUser(
        user,
        [this] {
          Started run(data_);
          PushEntry(run.calc, "7");
          run.calc.RadiansMode = 1;
          run.platform.boxes.clear();
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes));
        },
        status);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(shown, std::string());
    QCOMPARE(Slurp(Data("stack.dat")), std::string("4\r\n7\r\n42\r\n1.5\r\n-3\r\n"));
    QVERIFY(Slurp(Config()).find("AngleMode=Radians\n") != std::string::npos);

    // A file the user made read-only stays as it is, for root too.
    QCOMPARE(chmod(QFile::encodeName(Data("vars.dat")).constData(), 0444), 0);
    const std::string keptVars = Slurp(Data("vars.dat"));
    shown = InChild(
        [this] {
          Started run(data_);
          run.platform.boxes.clear();
          Click(run.calc, "btnexit");
          return Joined(Texts(run.platform.boxes));
        },
        status);
    QCOMPARE(shown, std::string("export vars error\n"));
    QCOMPARE(Slurp(Data("vars.dat")), keptVars);
    chmod(QFile::encodeName(home_.path()).constData(), 0700);
  }

  // A copy killed while it saves leaves at most a temporary of its own
  // beside a file, and the next start removes it: after forty kills at
  // chosen moments of the exit, only the program's files are left, each
  // whole.  The start removes nothing else: not another running copy's
  // temporary, nor a name that only looks like one, nor a link or folder.
  void killsDuringTheExitLeaveNothingBehind() {
    Put(Config(), kOldSettings + "StackHeight=1024\n");
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "123456.789012345 ";
    for (int kill = 0; kill < 40; ++kill) {
      int ready[2];
      QCOMPARE(pipe(ready), 0);
      const pid_t pid = fork();
      if (pid == 0) {
        close(ready[0]);
        Started run(data_);
        run.calc.Entry() = many;
        Click(run.calc, "btnenter");
        if (write(ready[1], "x", 1) != 1) _exit(1);
        Click(run.calc, "btnexit");
        _exit(0);
      }
      close(ready[1]);
      char byte = 0;
      QCOMPARE(read(ready[0], &byte, 1), ssize_t{1});
      close(ready[0]);
      usleep(static_cast<useconds_t>(kill * 150));  // from at once to well past the end
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    const QString configFolder = QFileInfo(Config()).absolutePath();
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getppid());
    auto put = [](const QString& folder, const std::string& name) {
      Put(folder + "/" + QString::fromStdString(name), "left over\n");
    };
    put(data_, "stack.dat.new-" + dead + "-7");
    put(data_, "vars.dat.new-" + dead + "-1");
    put(configFolder, "Quorvel.conf.new-" + dead + "-3");
    const QStringList others = {QString::fromStdString("stack.dat.new-" + alive + "-1"),
                                QString::fromStdString("stack.dat.new-" + dead + "-x"),
                                QString::fromStdString("other.dat.new-" + dead + "-1"),
                                "stack.dat.bak",
                                QString::fromStdString("vars.dat.new-" + dead + "-2"),
                                QString::fromStdString("vars.dat.new-" + dead + "-3")};
    for (int i = 0; i < 4; ++i) put(data_, others[i].toStdString());
    QVERIFY(QDir().mkpath(data_ + "/" + others[4]));
    QVERIFY(QFile::link(Data("stack.dat"), data_ + "/" + others[5]));

    Started run(data_, true);
    QCOMPARE(Texts(run.platform.boxes), std::vector<std::string>());
    QVERIFY(run.calc.stack.Depth() >= 2);  // the old stack, or one a run saved whole
    QCOMPARE(run.calc.UserVarCount, std::int16_t{2});
    QStringList expected = others;
    expected << "stack.dat"
             << "vars.dat";
    expected.sort();
    QCOMPARE(DataEntries(), expected);
    QCOMPARE(QDir(configFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Quorvel.conf"}));
  }

  // The exit writes the settings file once, whole, with all the values.
  void theExitReplacesTheSettingsFileOnce() {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch,
                              QFile::encodeName(QFileInfo(Config()).absolutePath()).constData(),
                              IN_MOVED_TO | IN_CLOSE_WRITE) >= 0);
    Started run(data_);
    run.calc.RadiansMode = 1;
    run.calc.FixDigits = 3;
    char drain[4096];
    while (read(watch, drain, sizeof drain) > 0) {
    }
    Click(run.calc, "btnexit");
    int replaced = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_MOVED_TO) && std::string(event->name) == "Quorvel.conf") ++replaced;
        at += sizeof(inotify_event) + event->len;
      }
    }
    close(watch);
    QCOMPARE(replaced, 1);
    const std::string written = Slurp(Config());
    QVERIFY(written.find("AngleMode=Radians\n") != std::string::npos);
    QVERIFY(written.find("FixDigits=3\n") != std::string::npos);
  }

  // A settings file kept in a dotfiles folder through a link (or a chain
  // of them) stays linked: the exit replaces the file at the end of the
  // links, in its own folder and with its mode, and a dangling link gets
  // its file made.  The data files keep their rule (the link is replaced).
  void aLinkedSettingsFileIsWrittenWhereItLives() {
    const QString dotfiles = home_.path() + "/dotfiles";
    QDir(dotfiles).removeRecursively();
    QVERIFY(QDir().mkpath(dotfiles + "/quorvel"));
    const QString target = dotfiles + "/quorvel/settings.ini";
    Put(target, kOldSettings);
    QCOMPARE(chmod(QFile::encodeName(target).constData(), 0600), 0);
    QCOMPARE(
        symlink("quorvel/settings.ini", QFile::encodeName(dotfiles + "/middle.conf").constData()),
        0);
    QFile::remove(Config());
    QVERIFY(QFile::link(dotfiles + "/middle.conf", Config()));
    {
      Started run(data_);
      run.calc.RadiansMode = 1;
      Click(run.calc, "btnexit");
      QCOMPARE(Texts(run.platform.boxes), std::vector<std::string>());
    }
    QVERIFY(QFileInfo(Config()).isSymLink());
    QVERIFY(QFileInfo(dotfiles + "/middle.conf").isSymLink());
    QVERIFY(Slurp(target).find("AngleMode=Radians\n") != std::string::npos);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t{0600});
    QCOMPARE(QDir(dotfiles + "/quorvel")
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"settings.ini"}));

    // A link to a file not yet there: the first run makes it.
    QVERIFY(QFile::remove(target));
    {
      Started run(data_);
      Click(run.calc, "btnexit");
      QCOMPARE(Texts(run.platform.boxes), std::vector<std::string>());
    }
    QVERIFY(QFileInfo(Config()).isSymLink());
    QVERIFY(Slurp(target).find("StackHeight=50\n") != std::string::npos);
    QFile::remove(Config());
  }

  // A portable copy whose folder has become read-only (a locked stick)
  // reads its files there and never looks elsewhere: the stack and the
  // variables come back, nothing is written to the user's data folder,
  // and the exit says what it could not save.
  void aReadOnlyStickIsReadWhereItIs() {
    const QString stick = home_.path() + "/stick";
    QDir(stick).removeRecursively();
    QVERIFY(QDir().mkpath(stick));
    Put(stick + "/stack.dat", kOldStack);
    Put(stick + "/vars.dat", kOldVars);
    const QByteArray native = QFile::encodeName(stick);
    const bool mounted =
        geteuid() == 0 &&
        mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0 &&
        mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    const OtherUser user = Nobody();
    if (!mounted && geteuid() == 0 && !user.found)
      QSKIP("no read-only mount can be made and no other user to run as");
    if (!mounted) QCOMPARE(chmod(native.constData(), 0555), 0);
    const QString userData = home_.path() + "/xdg-data/Quorvel";
    QDir(userData).removeRecursively();

    auto body = [&] {
      Started run(stick, true);
      std::string out = Joined(Texts(run.platform.boxes));
      out += "folder " + run.platform.DataFolder() + "\n";
      out += "depth " + std::to_string(run.calc.stack.Depth()) + " vars " +
             std::to_string(run.calc.UserVarCount) + "\n";
      run.platform.boxes.clear();
      Click(run.calc, "btnexit");
      return out + "exit:\n" + Joined(Texts(run.platform.boxes));
    };
    int status = 0;
    std::string shown;
    if (mounted || geteuid() != 0) {
      shown = InChild(body, status);
    } else {
      chmod(QFile::encodeName(home_.path()).constData(), 0755);
      QDir().mkpath(home_.path() + "/xdg-data");
      for (const QString& path : {home_.path() + "/xdg-data", home_.path() + "/config",
                                  QFileInfo(Config()).absolutePath(), Config()})
        QCOMPARE(chown(QFile::encodeName(path).constData(), user.uid, user.gid), 0);
      shown = AsUser(user, body, status);
      chmod(QFile::encodeName(home_.path()).constData(), 0700);
    }
    if (mounted) umount(native.constData());
    chmod(native.constData(), 0755);
    QCOMPARE(shown,
             "folder " + stick.toStdString() + "\ndepth 2 vars 2\nexit:\nexport vars error\n");
    QCOMPARE(Slurp(stick + "/stack.dat"), kOldStack);
    QVERIFY(!QFileInfo::exists(userData + "/stack.dat"));
    QVERIFY(!QFileInfo::exists(userData + "/vars.dat"));
  }

  // Store never builds a table the variables file cannot hold: a pasted
  // name of 2 MiB (or one byte over the longest) is refused as other names
  // Store cannot take, and a full table of the longest names and values is
  // saved, read back whole, and saved again at the exit.
  void everyTableStoreBuildsIsSavedAndReadBack() {
    Started run(data_);
    QVERIFY(Click(run.calc, "btnfunctions"));  // the Variables frame comes into view
    QVERIFY(Click(run.calc, "btnclear_all_vars"));
    for (const std::size_t size : {std::size_t{2} << 20, kLongestVarName + 1}) {
      PushEntry(run.calc, "1");
      run.calc.Entry() = std::string(size, 'n');
      QVERIFY(Click(run.calc, "btnstore"));
      QCOMPARE(QString::fromStdString(run.calc.Message()), QString("Invalid Variable Name!"));
      QCOMPARE(run.calc.UserVarCount, std::int16_t{0});
      run.calc.Entry().clear();
    }
    std::vector<std::string> names;
    for (int i = 0; i < kMaxUserVars; ++i) {
      names.push_back(std::string(kLongestVarName - 3, 'v') + std::to_string(100 + i));
      PushEntry(run.calc, "-1.23456789012345E-300");
      run.calc.Entry() = names.back();
      Click(run.calc, "btnstore");
    }
    QCOMPARE(run.calc.UserVarCount, std::int16_t{kMaxUserVars});
    run.platform.boxes.clear();
    QVERIFY(Click(run.calc, "btnsavevars"));
    QVERIFY(Click(run.calc, "btnloadvars"));
    QCOMPARE(Texts(run.platform.boxes), std::vector<std::string>());
    QCOMPARE(run.calc.UserVarCount, std::int16_t{kMaxUserVars});
    for (int i = 0; i < kMaxUserVars; ++i) {
      const UserVar& v = run.calc.UserVars[static_cast<std::size_t>(i)];
      QVERIFY(v.Name == names[static_cast<std::size_t>(i)]);
      QCOMPARE(v.Value, -1.23456789012345E-300);
    }
    Click(run.calc, "btnexit");
    QCOMPARE(Texts(run.platform.boxes), std::vector<std::string>());
  }

  // The settings file written by the program reads in QSettings as the
  // same values, and one QSettings wrote reads back in the program.
  void theSettingsFileKeepsItsFormat() {
    QFile::remove(Config());
    const std::vector<std::pair<std::string, std::string>> values = {
        {"PasteDelimeter", ","},
        {"StackHeight", "120"},
        {"Showmenus", "True"},
        {"AngleMode", "\t@x; = \"q\" \\ "},
        {"FixDigits",
         "\x01"
         "5"},
        {"ShowStackLabels", "@@2"},
        {"BeeponError", "\xCF\x80"}};
    {
      QtPlatform platform;
      bool existed = true;
      QVERIFY(platform.SettingsOpen(existed));
      QVERIFY(!existed);
      for (const auto& [name, text] : values) QVERIFY(platform.SettingsSet(name, text));
      platform.SettingsClose();
    }
    const QString copy = home_.path() + "/copy.conf";
    QFile::remove(copy);
    QVERIFY(QFile::copy(Config(), copy));
    {
      QSettings qt(copy, QSettings::IniFormat);
      for (const auto& [name, text] : values)
        QCOMPARE(qt.value(QString::fromStdString(name)).toString().toStdString(), text);
      qt.setValue("SaveOnExit", "a,b=c");
      qt.setValue("PromptOnExit", QStringList{"x", "y"});
      qt.sync();
    }
    Put(Config(), Slurp(copy));
    QtPlatform platform;
    bool existed = false;
    QVERIFY(platform.SettingsOpen(existed));
    QVERIFY(existed);
    std::string text;
    for (const auto& [name, expected] : values) {
      QVERIFY(platform.SettingsQuery(name, text));
      QCOMPARE(text, expected);
    }
    QVERIFY(platform.SettingsQuery("SaveOnExit", text));
    QCOMPARE(text, std::string("a,b=c"));
    QVERIFY(platform.SettingsQuery("PromptOnExit", text));
    QCOMPARE(text, std::string("x,y"));
    QVERIFY(!platform.SettingsQuery("SaveVarsOnExit", text));
    platform.SettingsClose();
  }

  // Files written by hand or by QSettings read in the program as QSettings
  // reads them, and a save changes what QSettings reads there to the saved
  // value and nothing else: a comment after a value, a text holding a NUL
  // (which QSettings writes in its "@String(...)" form), "\x" without a
  // digit, two byte-order marks, a lower-case section name, "@" texts.
  void settingsReadAndWriteAsQSettingsDoes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("comment") << QByteArray("[General]\nAngleMode=Degrees ; note\nFixDigits=2;x\n");
    QTest::newRow("NUL") << QByteArray("[General]\nPasteDelimeter=@String(a\\0\\x62)\n");
    QTest::newRow("\\x alone") << QByteArray("[General]\nPasteDelimeter=x\\x\nFixDigits=1\\xg\n");
    QTest::newRow("two marks") << QByteArray(
        "\xEF\xBB\xBF\xEF\xBB\xBFShowmenus=False\nAngleMode=Radians\n");
    QTest::newRow("lower case") << QByteArray(
        "[general]\nShowmenus=False\n[Other]\nAngleMode=Deg\n");
    QTest::newRow("@ texts") << QByteArray(
        "[General]\nAngleMode=@Deg\nFixDigits=@@3\nShowmenus=@Invalid()\n"
        "PasteDelimeter=a,@@b\nStackHeight=@ByteArray(7)\n");
    QTest::newRow("quotes") << QByteArray(
        "[General]\nPasteDelimeter=\"a\nb\" , c \nFixDigits=\"4\"  \n"
        "StackHeight=\"5\nShowmenus=x");
  }
  void settingsReadAndWriteAsQSettingsDoes() {
    QFETCH(QByteArray, file);
    const std::vector<std::string> names = {"Showmenus", "PasteDelimeter", "AngleMode",
                                            "StackHeight", "FixDigits"};
    // What QSettings reads for those names in `text` (texts only).
    auto qtReads = [&](const std::string& text) {
      static int copies = 0;
      const QString copy = home_.path() + "/qt-" + QString::number(++copies) + ".conf";
      Put(copy, text);
      std::map<std::string, std::string> out;
      QSettings qt(copy, QSettings::IniFormat);
      for (const std::string& name : names) {
        const QVariant v = qt.value(QString::fromStdString(name));
        if (v.typeId() == QMetaType::QString) out[name] = v.toString().toStdString();
        if (v.typeId() == QMetaType::QStringList)
          out[name] = v.toStringList().join(',').toStdString();
      }
      return out;
    };
    Put(Config(), file.toStdString());
    std::map<std::string, std::string> expected = qtReads(file.toStdString());
    QtPlatform platform;
    bool existed = false;
    QVERIFY(platform.SettingsOpen(existed));
    std::map<std::string, std::string> ours;
    for (const std::string& name : names) {
      std::string text;
      if (platform.SettingsQuery(name, text)) ours[name] = text;
    }
    QCOMPARE(ours, expected);

    QVERIFY(platform.SettingsSetAll({{"AngleMode", "Radians"}}).front());
    platform.SettingsClose();
    expected["AngleMode"] = "Radians";
    QCOMPARE(qtReads(Slurp(Config())), expected);
  }

  // Files far larger than any the program writes are looked at, not read:
  // the data files are reported damaged, the settings file is a store that
  // cannot be opened.
  void hugeFilesAreNotRead() {
    for (const QString& path : {Data("stack.dat"), Data("vars.dat")}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      QVERIFY(file.resize(qint64(2) << 30));  // sparse: costs no disk
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Started run(data_);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QCOMPARE(Texts(run.platform.boxes),
             (std::vector<std::string>{
                 "Import Error: Data File Is Damaged: " + Data("stack.dat").toStdString() +
                     "\r(File will be recreated on exit)",
                 "Import Error: Damaged Data File: " + Data("vars.dat").toStdString()}));
    QCOMPARE(run.calc.stack.Depth(), std::int16_t{0});
    QCOMPARE(run.calc.UserVarCount, std::int16_t{0});
    QVERIFY(after.ru_maxrss - before.ru_maxrss < 64 * 1024);  // in KiB: nothing was read

    // A settings file far larger than the program writes is a store that
    // cannot be opened.
    QFile config(Config());
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Append));
    QVERIFY(config.resize(qint64(2) << 30));
    config.close();
    bool existed = false;
    QVERIFY(!run.platform.SettingsOpen(existed));
  }

  // A file that is there but may not be read is said to be so, with no
  // promise that the exit recreates it.
  void unreadableFilesAreReportedAsSuch() {
    if (geteuid() == 0)
      QSKIP("file permissions do not bind the superuser; a folder stands for it above");
    QFile::setPermissions(Data("stack.dat"), QFileDevice::WriteOwner);
    QFile::setPermissions(Data("vars.dat"), QFileDevice::WriteOwner);
    Started run(data_);
    QCOMPARE(Texts(run.platform.boxes),
             (std::vector<std::string>{
                 "Import Error: Cannot Read Data File: " + Data("stack.dat").toStdString(),
                 "Import Error: Cannot Read Data File: " + Data("vars.dat").toStdString()}));
    QFile::setPermissions(Data("stack.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(Data("vars.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // The library asks for a bell with every message that wants one; the
  // desktop hears one bell per user action.
  void oneBellPerUserAction() {
    BellPlatform platform(data_.toStdString());
    Calc calc = MakeCalculator(platform);
    CalcView view(calc);
    Startup(calc);
    view.Render();
    QVERIFY(QTest::qWaitForWindowExposed(view.Main().Window()));
    calc.BeeponError = true;
    calc.stack.SetHeight(6);
    std::string paste;
    for (int i = 0; i < 5000; ++i) paste += std::to_string(i) + " ";
    calc.Entry() = paste;
    view.Render();
    QApplication::processEvents();
    platform.requests = platform.rings = 0;
    QTest::keyClick(view.Main().Window(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(calc.stack.Depth(), std::int16_t{6});
    QVERIFY(platform.requests > 4000);  // one per value dropped
    QCOMPARE(platform.rings, 1);
    // The next action that beeps is heard again.
    QTest::keyClicks(view.Main().Window(), "1.2.3");
    QTest::keyClick(view.Main().Window(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(QString::fromStdString(calc.Message()), QString("Invalid Stack Entry"));
    QCOMPARE(platform.rings, 2);
  }

  // A help viewer that starts but cannot open the document ends at once
  // with a failure: Help says the viewer could not be started.  One that
  // opens it, or is still running after a while, was started.
  void helpViewerThatFailsIsReported_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("started");
    QTest::newRow("no method available")
        << "echo 'xdg-open: no method available' >&2; exit 3" << false;
    QTest::newRow("exits 1") << "exit 1" << false;
    QTest::newRow("opens and ends") << "exit 0" << true;
    QTest::newRow("stays open") << "sleep 5" << true;
  }
  void helpViewerThatFailsIsReported() {
    QFETCH(QString, script);
    QFETCH(bool, started);
    const QString bin = home_.path() + "/fake-bin";
    QVERIFY(QDir().mkpath(bin));
    const QString viewer = bin + "/xdg-open";
    const QString marker = home_.path() + "/viewer-ran";
    QFile::remove(marker);
    Put(viewer, ("#!/bin/sh\necho \"$1\" > '" + marker + "'\n" + script + "\n").toStdString());
    QVERIFY(QFile::setPermissions(
        viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    Put(Data("quorvel-help.html"), "<html></html>");

    Started run(data_);
    run.platform.startWaitMs = 1000;
    run.platform.boxes.clear();
    Click(run.calc, "mnuhelp");
    qputenv("PATH", path);

    QTRY_VERIFY(QFileInfo::exists(marker));
    QCOMPARE(Slurp(marker), Data("quorvel-help.html").toStdString() + "\n");
    if (started) {
      QVERIFY(run.platform.boxes.empty());
    } else {
      QCOMPARE(Texts(run.platform.boxes),
               std::vector<std::string>{"Help Error: Cannot Start the Help Viewer: xdg-open"});
    }
    QVERIFY(run.calc.started && !run.calc.ended);
  }
};

QTEST_MAIN(FilesTest)
#include "gui_files_test.moc"
