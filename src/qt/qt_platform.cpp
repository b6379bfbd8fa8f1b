#include "qt/qt_platform.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstdlib>

#include "qt/disk_files.h"
#include "qt/qt_text.h"

namespace quorvel {

namespace {

// The settings file we write holds eleven short lines; one far larger is
// not ours to read.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Stop:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

namespace {
QPointer<QWidget> g_boxOwner;  // the window a closed box hands the activation back to
}  // namespace

bool IsReturnFromMessageBox(QWidget* window) {
  if (g_boxOwner.isNull()) return false;
  const bool returning = g_boxOwner == window;
  // Any activation settles it: either the owner took its activation back
  // now, or the user went to another window first.
  g_boxOwner = nullptr;
  return returning;
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

MsgAnswer QtPlatform::ShowMessage(const MessageBoxRequest& request) {
  if (beforeMessage) beforeMessage();
  QWidget* owner = QApplication::activeWindow();
  QMessageBox box(BoxIcon(request.icon), Q(request.title), Q(request.text), QMessageBox::NoButton,
                  owner);
  box.setWindowModality(Qt::ApplicationModal);
  struct Choice {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
  };
  std::vector<Choice> choices;
  switch (request.buttons) {
    case MsgButtons::OK:
      choices = {{QMessageBox::Ok, MsgAnswer::OK}};
      break;
    case MsgButtons::OKCancel:
      choices = {{QMessageBox::Ok, MsgAnswer::OK}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
      break;
    case MsgButtons::YesNo:
      choices = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
      break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  const std::size_t def = request.defaultButton == 1 && choices.size() > 1 ? 1 : 0;
  box.setDefaultButton(choices[def].button);
  // Esc answers the last button of a pair (Cancel, No); a lone OK answers OK.
  box.setEscapeButton(choices.back().button);
  box.exec();
  g_boxOwner = owner;
  const auto clicked = box.standardButton(box.clickedButton());
  for (const Choice& c : choices)
    if (c.button == clicked) return c.answer;
  return choices.back().answer;
}

void QtPlatform::Beep() {
  if (bellPending_) return;
  if (QCoreApplication::instance() == nullptr) {
    Ring();
    return;
  }
  // A zero timer runs once the event that asked has ended (or when a
  // message box it opens starts waiting for the user).
  if (!bellTimerOwner_) bellTimerOwner_ = std::make_unique<QObject>();
  bellPending_ = true;
  QTimer::singleShot(0, bellTimerOwner_.get(), [this] {
    bellPending_ = false;
    Ring();
  });
}

void QtPlatform::Ring() {
  QApplication::beep();
}

void QtPlatform::ClearClipboard() {
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

void QtPlatform::SetClipboardText(const std::string& text) {
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(Q(text));
}

std::string QtPlatform::ClipboardText() {
  QClipboard* cb = QGuiApplication::clipboard();
  return cb == nullptr ? std::string() : S(cb->text());
}

std::string QtPlatform::SettingsFilePath() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return S(base + "/Quorvel/Quorvel.conf");
}

bool QtPlatform::SettingsOpen(bool& existed) {
  settings_.reset();
  settingsPath_ = SettingsFilePath();
  // What a copy killed while it saved left beside the file (or beside the
  // file a link names) goes first.
  RemoveStaleTemporaries(settingsPath_);
  const std::string target = LinkTarget(settingsPath_);
  if (target != settingsPath_) RemoveStaleTemporaries(target);
  std::string text;
  switch (ReadSmallFile(settingsPath_, kLargestSettingsFile, text)) {
    case FileRead::Read:
      existed = true;
      break;
    case FileRead::Missing:
      existed = false;
      // Creating the store up front tells a folder we may not write to
      // from one we may, as opening a missing key would.
      if (!MakeFolders(S(QFileInfo(Q(settingsPath_)).absolutePath()))) return false;
      if (!ReplaceLinkTarget(settingsPath_, "")) return false;
      break;
    case FileRead::CannotRead:
    case FileRead::TooLarge:
      return false;
  }
  settings_.emplace(text);
  return true;
}

bool QtPlatform::SettingsQuery(const std::string& name, std::string& text) {
  if (!settings_) return false;
  std::optional<std::string> value = settings_->Value(name);
  if (!value) return false;
  text = std::move(*value);
  return true;
}

bool QtPlatform::SettingsSet(const std::string& name, const std::string& text) {
  return SettingsSetAll({{name, text}}).front();
}

std::vector<bool> QtPlatform::SettingsSetAll(const SettingValues& values) {
  if (!settings_) return std::vector<bool>(values.size(), false);
  for (const auto& [name, text] : values) settings_->Set(name, text);
  // A settings file kept elsewhere through a link (a folder of dotfiles)
  // is replaced where it lives, and the link stays.
  return std::vector<bool>(values.size(), ReplaceLinkTarget(settingsPath_, settings_->Text()));
}

void QtPlatform::SettingsClose() {
  settings_.reset();
}

std::string QtPlatform::ProgramFolder() {
  return S(QCoreApplication::applicationDirPath());
}

bool QtPlatform::FolderWritable(const std::string& folder) {
  const QFileInfo info(Q(folder));
  return info.isDir() && info.isWritable();
}

std::string QtPlatform::DataFolder() {
  if (dataFolder_) return *dataFolder_;
  const std::string program = ProgramFolder();
  dataFolder_ = DataFolderFor(program, FolderWritable(program), HoldsDataFiles(program));
  for (const char* name : {"stack.dat", "vars.dat"})
    RemoveStaleTemporaries(JoinPath(*dataFolder_, name));
  return *dataFolder_;
}

bool QtPlatform::HoldsDataFiles(const std::string& folder) {
  for (const char* name : {"stack.dat", "vars.dat"}) {
    const QFileInfo file(Q(JoinPath(folder, name)));
    if (file.exists() || file.isSymLink()) return true;
  }
  return false;
}

std::string QtPlatform::DataFolderFor(const std::string& programFolder, bool writable,
                                      bool holdsData) {
  const QString program = Q(programFolder);
  const bool installed = QFileInfo(program + "/../share/quorvel").isDir();
  if ((writable || holdsData) && !installed) return S(program);
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
  const QString folder = base + "/Quorvel";
  MakeFolders(S(folder));
  return S(folder);
}

// A folder that ends in a separator (the root) gets no second.
std::string QtPlatform::JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

bool QtPlatform::FileExists(const std::string& path) {
  return QFileInfo(Q(path)).isFile();
}

Platform::FileRead QtPlatform::ReadFile(const std::string& path, std::size_t limit,
                                        std::string& contents) {
  return ReadSmallFile(path, limit, contents);
}

bool QtPlatform::WriteFileAtomic(const std::string& path, const std::string& contents) {
  return ReplaceFile(path, contents);
}

namespace {

// Runs in a child of the program (after fork, so only calls that are safe
// there): starts the program in a grandchild and ends with 0 when it is
// still running after `waitMs` or ended well, 1 when it failed at once.
[[noreturn]] void MonitorStart(const char* file, char* const* argv, int waitMs) {
  const pid_t viewer = ::fork();
  if (viewer < 0) ::_exit(1);
  if (viewer == 0) {
    ::setsid();  // its own session: the viewer outlives us and our terminal
    ::execv(file, argv);
    ::_exit(127);
  }
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(viewer, &status, WNOHANG);
    if (done == viewer) ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
    if (done < 0 && errno != EINTR) ::_exit(0);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long elapsedMs =
        (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (elapsedMs >= waitMs) ::_exit(0);  // running: it was started
    const timespec pause{0, 5 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

bool QtPlatform::StartProgram(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  QString program = Q(args[0]);
  if (!program.contains('/')) program = QStandardPaths::findExecutable(program);
  const QFileInfo info(program);
  if (program.isEmpty() || !info.isFile() || !info.isExecutable()) return false;
  // Everything the children need is made before the fork.
  const QByteArray file = QFile::encodeName(info.absoluteFilePath());
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The monitor ends within the wait, and the viewer, its child, is left
  // to the system: nothing of it stays with us.
  const pid_t monitor = ::fork();
  if (monitor < 0) return false;
  if (monitor == 0) MonitorStart(file.constData(), argv.data(), startWaitMs);

  int status = 0;
  bool known = true;
  auto ended = [&] {
    for (;;) {
      const pid_t done = ::waitpid(monitor, &status, WNOHANG);
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) known = false;  // reaped elsewhere: its answer is lost
      return done != 0;
    }
  };
  if (!ended()) {
    if (QCoreApplication::instance() != nullptr) {
      // The window keeps drawing meanwhile; the user's input waits.
      QEventLoop loop;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended()) loop.quit();
      });
      poll.start(5);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
      for (;;) {
        const pid_t done = ::waitpid(monitor, &status, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) known = false;
        break;
      }
    }
  }
  return !known || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void QtPlatform::EndProcess() {
  // The windows close when the view sees the calculator has ended; the
  // event loop then returns from exec() and main() ends normally.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::exit(0);
    return;
  }
  std::exit(0);
}

}  // namespace quorvel
