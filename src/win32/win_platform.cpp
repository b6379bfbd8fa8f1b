#include "win32/win_platform.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstring>

#include "win32/win_files.h"
#include "win32/win_text.h"

namespace quorvel {

namespace {

UINT BoxStyle(const MessageBoxRequest& request) {
  UINT style = MB_SETFOREGROUND;
  switch (request.buttons) {
    case MsgButtons::OK:
      style |= MB_OK;
      break;
    case MsgButtons::OKCancel:
      style |= MB_OKCANCEL;
      break;
    case MsgButtons::YesNo:
      style |= MB_YESNO;
      break;
  }
  switch (request.icon) {
    case MsgIcon::Exclamation:
      style |= MB_ICONEXCLAMATION;
      break;
    case MsgIcon::Stop:
      style |= MB_ICONSTOP;
      break;
    case MsgIcon::Question:
      style |= MB_ICONQUESTION;
      break;
    case MsgIcon::None:
      break;
  }
  if (request.defaultButton == 1 && request.buttons != MsgButtons::OK) style |= MB_DEFBUTTON2;
  return style;
}

// The clipboard may be held open for a moment by another program.
bool OpenTheClipboard(HWND owner) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    ::Sleep(10);
  }
  return false;
}

// A folder of ours under %LOCALAPPDATA%, made when missing.  The
// variable is there in every session of a user; the profile stands in
// for it where a program was started without it.
std::string LocalDataFolder() {
  wchar_t base[MAX_PATH] = L"";
  DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
  std::wstring folder = n > 0 && n < MAX_PATH ? std::wstring(base) : std::wstring();
  if (folder.empty()) {
    n = ::GetEnvironmentVariableW(L"USERPROFILE", base, MAX_PATH);
    if (n > 0 && n < MAX_PATH) folder = std::wstring(base) + L"\\AppData\\Local";
  }
  if (folder.empty()) return {};
  folder += L"\\Quorvel";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return Utf8(folder);
}

// The shell is loaded when Help first needs it, not with the program: it
// brings much of the desktop with it, and most runs never open Help.  The
// shell may hand the document on to a handler that wants COM on this
// thread.
bool OpenWithShell(HWND owner, const std::wstring& document) {
  static HMODULE shell = ::LoadLibraryW(L"shell32.dll");
  static HMODULE com = ::LoadLibraryW(L"ole32.dll");
  static const bool comReady = [] {
    using Init = HRESULT(WINAPI*)(LPVOID, DWORD);
    auto init = com == nullptr ? nullptr
                               : reinterpret_cast<Init>(reinterpret_cast<void*>(
                                     ::GetProcAddress(com, "CoInitializeEx")));
    return init != nullptr &&
           SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }();
  (void)comReady;
  using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  auto execute = shell == nullptr ? nullptr
                                  : reinterpret_cast<Execute>(reinterpret_cast<void*>(
                                        ::GetProcAddress(shell, "ShellExecuteW")));
  if (execute == nullptr) return false;
  // The shell answers above 32 when it started the document's program.
  const auto result = reinterpret_cast<INT_PTR>(
      execute(owner, L"open", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

// One argument on a command line, quoted the way the C runtime splits
// command lines again.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

WinPlatform::~WinPlatform() {
  SettingsClose();
}

MsgAnswer WinPlatform::ShowMessage(const MessageBoxRequest& request) {
  if (beforeMessage) beforeMessage();
  RingPending();
  HWND active = ::GetActiveWindow();
  HWND boxOwner = active != nullptr ? active : owner;
  const int answer =
      ::MessageBoxW(boxOwner, W(request.text).c_str(), W(request.title).c_str(), BoxStyle(request));
  switch (answer) {
    case IDOK:
      return MsgAnswer::OK;
    case IDYES:
      return MsgAnswer::Yes;
    case IDNO:
      return MsgAnswer::No;
    case IDCANCEL:
      return MsgAnswer::Cancel;
    default:
      break;
  }
  // A box that could not be shown is answered with its last button, as
  // Esc would answer it.
  switch (request.buttons) {
    case MsgButtons::OK:
      return MsgAnswer::OK;
    case MsgButtons::OKCancel:
      return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
      return MsgAnswer::No;
  }
  return MsgAnswer::OK;
}

void WinPlatform::Beep() {
  bellPending_ = true;
}

void WinPlatform::RingPending() {
  if (!bellPending_) return;
  bellPending_ = false;
  ::MessageBeep(MB_OK);
}

void WinPlatform::ClearClipboard() {
  if (!OpenTheClipboard(owner)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

void WinPlatform::SetClipboardText(const std::string& text) {
  const std::wstring wide = W(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return;
  if (void* p = ::GlobalLock(memory)) {
    std::memcpy(p, wide.c_str(), bytes);
    ::GlobalUnlock(memory);
  }
  if (!OpenTheClipboard(owner)) {
    ::GlobalFree(memory);
    return;
  }
  ::EmptyClipboard();
  // The clipboard owns the memory once it took it.
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
  ::CloseClipboard();
}

std::string WinPlatform::ClipboardText() {
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenTheClipboard(owner)) return {};
  std::string text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
      // The block may be larger than its text, and need not end in a zero
      // within the block: read no further than the block.
      const std::size_t limit = ::GlobalSize(data) / sizeof(wchar_t);
      std::size_t n = 0;
      while (n < limit && p[n] != L'\0') ++n;
      text = Utf8(std::wstring_view(p, n));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

bool WinPlatform::SettingsOpen(bool& existed) {
  SettingsClose();
  DWORD disposition = 0;
  wchar_t keyClass[] = L"REG_SZ";
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, keyClass, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &settings_, &disposition) != ERROR_SUCCESS) {
    settings_ = nullptr;
    return false;
  }
  existed = disposition == REG_OPENED_EXISTING_KEY;
  return true;
}

bool WinPlatform::SettingsQuery(const std::string& name, std::string& text) {
  if (settings_ == nullptr) return false;
  const std::wstring value = W(name);
  DWORD type = 0;
  DWORD size = 0;
  if (::RegQueryValueExW(settings_, value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  // Text values only: a number or a list of another type is no setting of
  // ours.
  if (type != REG_SZ) return false;
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD got = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (::RegQueryValueExW(settings_, value.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &got) != ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  data.resize(got / sizeof(wchar_t));
  // The stored zero (or zeros) at the end are not part of the text.
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  text = Utf8(data);
  return true;
}

bool WinPlatform::SettingsSet(const std::string& name, const std::string& text) {
  if (settings_ == nullptr) return false;
  const std::wstring value = W(name);
  const std::wstring data = W(text);
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  if (::RegSetValueExW(settings_, value.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(data.c_str()), bytes) != ERROR_SUCCESS)
    return false;
  // Read back: only a value the registry holds now was written.
  std::string stored;
  return SettingsQuery(name, stored) && stored == text;
}

void WinPlatform::SettingsClose() {
  if (settings_ != nullptr) ::RegCloseKey(settings_);
  settings_ = nullptr;
}

std::string WinPlatform::ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return ".";
  // A drive's root keeps its separator ("C:\").
  path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);
  return Utf8(path);
}

bool WinPlatform::FolderWritable(const std::string& folder) {
  // The permissions of NTFS (C:\Program Files) are not in the folder's
  // attributes: only a file made there tells.  The probe removes itself.
  const std::wstring probe =
      W(JoinPath(folder, "quorvel-probe-" + std::to_string(::GetCurrentProcessId())));
  const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

std::string WinPlatform::DataFolder() {
  if (dataFolder_) return *dataFolder_;
  const std::string program = ProgramFolder();
  // A portable copy whose files are there reads them there even where its
  // folder has become read-only (a locked stick).
  const bool holdsData =
      FileExists(JoinPath(program, "stack.dat")) || FileExists(JoinPath(program, "vars.dat"));
  if (!FileExists(JoinPath(program, kInstalledMark)) && (holdsData || FolderWritable(program))) {
    dataFolder_ = program;
  } else {
    const std::string local = LocalDataFolder();
    dataFolder_ = local.empty() ? program : local;
  }
  return *dataFolder_;
}

std::string WinPlatform::JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + '\\' + name;
}

bool WinPlatform::FileExists(const std::string& path) {
  std::wstring wide;
  if (path.empty() || !Wide(path, wide)) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

Platform::FileRead WinPlatform::ReadFile(const std::string& path, std::size_t limit,
                                         std::string& contents) {
  return ReadSmallFile(path, limit, contents);
}

bool WinPlatform::WriteFileAtomic(const std::string& path, const std::string& contents) {
  return ReplaceDiskFile(path, contents);
}

bool WinPlatform::StartProgram(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  if (args.size() == 2 && args[0] == HelpViewer()) return OpenWithShell(owner, W(args[1]));
  std::wstring line;
  for (const std::string& arg : args) line += (line.empty() ? L"" : L" ") + Quoted(W(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const std::wstring program = W(args[0]);
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
    return false;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

void WinPlatform::EndProcess() {
  ::PostQuitMessage(0);
}

}  // namespace quorvel
