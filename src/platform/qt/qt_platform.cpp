/*
 * Carries out the calculator's platform requests with Qt: message boxes, the clipboard, stored
 * settings, folders, whole-file reads and writes, and starting or ending a program. Text is
 * converted between UTF-8 std::string and QString on the way in and out. The settings calls share
 * one store, so SettingsOpen has to succeed before a query or a set can. ShowMessage leaves the
 * box's owner in a file-level pointer, which the next IsReturnFromMessageBox call uses up.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

namespace quorvel {

namespace {

// Passing the length keeps text after an embedded NUL. Bytes that are not valid UTF-8 become
// replacement characters, so they do not survive a trip through Q and S.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

namespace {
// A QPointer turns null when its widget is destroyed, so a window deleted after its box closed is
// never compared by a stale address.
QPointer<QWidget> g_boxOwner;  // the window a closed box hands the activation back to
}  // namespace

// Answers true at most once per closed box: the first call clears the owner, whichever window it
// asks about. A box shown with no active window has no owner and gives false.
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
  // Runs before the active window is read, so a window the hook activates can become the box's
  // owner.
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
    case MsgButtons::OK: choices = {{QMessageBox::Ok, MsgAnswer::OK}}; break;
    case MsgButtons::OKCancel:
      choices = {{QMessageBox::Ok, MsgAnswer::OK}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
      break;
    case MsgButtons::YesNo:
      choices = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
      break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  // Only the value 1 picks the second button, and only if there is one: with YesNo it selects No,
  // while with a lone OK it falls back to index 0.
  const std::size_t def = request.defaultButton == 1 && choices.size() > 1 ? 1 : 0;
  box.setDefaultButton(choices[def].button);
  // Esc answers the last button of a pair (Cancel, No); a lone OK answers OK.
  box.setEscapeButton(choices.back().button);
  box.exec();
  g_boxOwner = owner;
  const auto clicked = box.standardButton(box.clickedButton());
  for (const Choice& c : choices)
    if (c.button == clicked) return c.answer;
  // Reached when the box ended without one of our buttons being clicked; it gives the same answer
  // as Esc.
  return choices.back().answer;
}

void QtPlatform::Beep() { QApplication::beep(); }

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

// `existed` is set before the file is created, so a first run reports false although the file is
// there afterwards. It is filled in even when the call then fails.
bool QtPlatform::SettingsOpen(bool& existed) {
  settings_.reset();
  const QString path = Q(SettingsFilePath());
  existed = QFileInfo(path).isFile();
  if (!existed) {
    // Creating the store up front tells a folder we may not write to
    // from one we may, as opening a missing key would.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
  }
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  if (settings_->status() != QSettings::NoError) {
    settings_.reset();
    return false;
  }
  return true;
}

bool QtPlatform::SettingsQuery(const std::string& name, std::string& text) {
  if (!settings_ || !settings_->contains(Q(name))) return false;
  const QVariant value = settings_->value(Q(name));
  // A hand-edited value with a comma reads back as a list; it is still
  // one text value to us.
  if (value.typeId() == QMetaType::QStringList)
    text = S(value.toStringList().join(','));
  else
    text = S(value.toString());
  return true;
}

bool QtPlatform::SettingsSet(const std::string& name, const std::string& text) {
  if (!settings_) return false;
  settings_->setValue(Q(name), Q(text));
  // Writes at once, so that a failure to store the value shows in the status returned here.
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

void QtPlatform::SettingsClose() {
  if (settings_) settings_->sync();
  settings_.reset();
}

std::string QtPlatform::ProgramFolder() { return S(QCoreApplication::applicationDirPath()); }

bool QtPlatform::FolderWritable(const std::string& folder) {
  const QFileInfo info(Q(folder));
  return info.isDir() && info.isWritable();
}

std::string QtPlatform::DataFolder() {
  const std::string program = ProgramFolder();
  return DataFolderFor(program, FolderWritable(program));
}

// A program in /usr/bin with a /usr/share/quorvel folder counts as installed and uses the per-user
// data folder, even when root could write to /usr/bin. Only an uninstalled copy in a writable
// folder keeps its data beside itself.
std::string QtPlatform::DataFolderFor(const std::string& programFolder, bool writable) {
  const QString program = Q(programFolder);
  const bool installed = QFileInfo(program + "/../share/quorvel").isDir();
  if (writable && !installed) return S(program);
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
  const QString folder = base + "/Quorvel";
  QDir().mkpath(folder);
  return S(folder);
}

std::string QtPlatform::JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool QtPlatform::FileExists(const std::string& path) { return QFileInfo(Q(path)).isFile(); }

bool QtPlatform::ReadFile(const std::string& path, std::string& contents) {
  QFile file(Q(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  // readAll() has no error result of its own, so the file is asked afterwards. `contents` is
  // assigned only after this check and stays unchanged on failure.
  if (file.error() != QFileDevice::NoError) return false;
  contents.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

// QSaveFile writes to a temporary file and renames it over `path` in commit(), so the old contents
// stay in place until the new ones are complete.
bool QtPlatform::WriteFileAtomic(const std::string& path, const std::string& contents) {
  QSaveFile file(Q(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(contents.size());
  if (file.write(contents.data(), size) != size) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

bool QtPlatform::StartProgram(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  QStringList rest;
  for (std::size_t i = 1; i < args.size(); ++i) rest << Q(args[i]);
  // Arguments go to the program one by one without a shell, so spaces and quotes need no escaping.
  // True means it started, not that it succeeded.
  return QProcess::startDetached(Q(args[0]), rest);
}

void QtPlatform::EndProcess() {
  // The windows close when the view sees the calculator has ended; the
  // event loop then returns from exec() and main() ends normally.
  if (QCoreApplication::instance() != nullptr) {
    // This only asks the event loop to stop, so control returns to the caller and its remaining
    // code still runs.
    QCoreApplication::exit(0);
    return;
  }
  // With no application object there is no loop to leave. The process ends here, without running
  // the destructors of locals still on the stack.
  std::exit(0);
}

}  // namespace quorvel
