// From a key stroke to the window's pixels settled, measured from outside
// the program: the real quorvel runs as a child process on an X server of
// the benchmark's own (Xvfb); the keys are sent with XTEST, as a keyboard
// would send them, and the DAMAGE extension reports every drawing into the
// calculator's window.  A stroke is settled when no damage has arrived for
// a quiet period; its time is from sending the key to the arrival of the
// last damage event.  Nothing inside the program is timed or changed.
//
// Strokes: a digit, ENTER (a push), Backspace on an empty line (a removal),
// keypad "/" on a typed 1 (an operation), FIX (a click, after a typed 2
// or 0) and Undo (Home), on stacks of several depths; and a megabyte of numbers
// put on the clipboard by xclip, pasted with Ctrl+V and pushed with ENTER,
// with beeps on and off.  Prints the medians.
//
// With -wine, the program is the Windows one, quorvel.exe under wine
// (bench/window-windows.sh runs it so), measured the same way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/calc.h"

extern char** environ;

namespace {

using quorvel::BuildMainWindow;
using quorvel::Control;
using quorvel::Form;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Options {
  std::string program;
  // When set, the program is the Windows one (quorvel.exe) and runs under
  // this wine, in the prefix WINEPREFIX names; its settings go into the
  // registry there.
  std::string wine;
  int rounds = 20;
  std::vector<int> depths = {0, 6, 1024, 2047};
  int quietMs = 40;
  long pasteBytes = 1L << 20;
  int pasteRounds = 5;
  bool keepFolder = false;
};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

// ---------------------------------------------------------------- children

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  // Standard input from /dev/null, output and errors to `log`.  Our own
  // descriptors are close-on-exec, except the one Xvfb is meant to get.
  void Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc =
        posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail("cannot start " + args[0] + ": " + std::strerror(rc));
  }

  // The exit status when the child has ended (it is then reaped).
  std::optional<int> Ended() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    return status;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
      if (Ended()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

std::string DescribeStatus(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// ---------------------------------------------------------------- X server

class Display {
 public:
  Display(const std::string& folder, std::vector<std::string> env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe");
    // The write end must reach Xvfb, which writes its display number there
    // once it accepts clients: no polling for a socket, no guessed number.
    const int writeFd = fcntl(fds[1], F_DUPFD, 10);
    close(fds[1]);
    // QUORVEL_BENCH_DISPLAY names the display to take where the machine's
    // displays are shared out; else Xvfb takes the first free one.
    std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(writeFd),
                                  "-screen",   "0",          "1280x1024x24",
                                  "-nolisten", "tcp",        "-noreset"};
    if (const char* wanted = std::getenv("QUORVEL_BENCH_DISPLAY"); wanted != nullptr && *wanted)
      args.insert(args.begin() + 1, wanted);
    xvfb_.Start(args, env, folder + "/xvfb.log");
    close(writeFd);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos) {
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      if (left <= 0 || poll(&p, 1, left) <= 0) Fail("Xvfb did not start (see xvfb.log)");
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) Fail("Xvfb did not start (see xvfb.log)");
      number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    name_ = ":" + number.substr(0, number.find('\n'));
  }

  const std::string& Name() const { return name_; }

 private:
  Child xvfb_;
  std::string name_;
};

// ---------------------------------------------------------------- X client

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (r == nullptr) Fail(std::string("cannot intern ") + name);
  const xcb_atom_t atom = r->atom;
  free(r);
  return atom;
}

// A key as the keyboard sends it, the modifiers down first and up last;
// or a click of the first mouse button where the pointer is.
struct Stroke {
  std::vector<xcb_keysym_t> keys;
  bool click = false;
};

constexpr xcb_keysym_t kReturn = 0xff0d, kBackSpace = 0xff08, kHome = 0xff50, kDelete = 0xffff,
                       kF6 = 0xffc3, kKpDivide = 0xffaf, kControlL = 0xffe3, kAltL = 0xffe9;

class Session {
 public:
  explicit Session(const std::string& display) {
    c_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c_)) Fail("cannot connect to " + display);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    RequireExtension(&xcb_test_id, "XTEST");
    RequireExtension(&xcb_damage_id, "DAMAGE");
    xcb_damage_query_version_reply_t* v = xcb_damage_query_version_reply(
        c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr);
    free(v);
    damageEvent_ = xcb_get_extension_data(c_, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    clipboard_ = Atom(c_, "CLIPBOARD");
    netWmPid_ = Atom(c_, "_NET_WM_PID");
    LoadKeyboard();
    // Top-level windows are children of the root: their maps are seen here.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, screen_->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
  }
  ~Session() { xcb_disconnect(c_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Waits for the program's first ordinary top-level window to be mapped,
  // then watches its damage and gives it the keyboard.
  // The pointer rests at (x, y) in the window, where the clicks go.
  void Attach(Child& program, int16_t x, int16_t y) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    window_ = XCB_NONE;
    while (window_ == XCB_NONE) {
      xcb_generic_event_t* e = NextEvent(deadline, program);
      if (e == nullptr) Fail("the program mapped no window within 30 s");
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!map->override_redirect &&
            WindowPid(map->window) == static_cast<uint32_t>(program.Pid()))
          window_ = map->window;
      }
      free(e);
    }
    damage_ = xcb_generate_id(c_);
    xcb_damage_create(c_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // No window manager: give the window the focus as one would.  The
    // pointer stays where it clicks, so that its hover effect is drawn
    // once, before anything is timed.
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_warp_pointer(c_, XCB_NONE, window_, 0, 0, 0, 0, x, y);
    xcb_flush(c_);
  }

  void Detach() {
    if (damage_ != XCB_NONE) xcb_damage_destroy(c_, damage_);
    damage_ = XCB_NONE;
    window_ = XCB_NONE;
    xcb_flush(c_);
  }

  // Sends one stroke; returns the time from sending it to the arrival of
  // the last damage event before `quiet` without any, or nothing when the
  // stroke drew nothing within `first`.
  std::optional<double> Press(const Stroke& stroke, Child& program, Ms quiet, Ms first) {
    Settle(program, quiet, quiet);  // whatever came before is not counted
    const auto start = Send(stroke);
    const std::optional<Clock::time_point> last = Settle(program, quiet, first, start);
    if (!last) return std::nullopt;
    return Ms(*last - start).count();
  }

  Clock::time_point Send(const Stroke& stroke) {
    std::vector<xcb_keycode_t> codes;
    for (xcb_keysym_t sym : stroke.keys) codes.push_back(Keycode(sym));
    const auto start = Clock::now();
    for (xcb_keycode_t k : codes)
      xcb_test_fake_input(c_, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto k = codes.rbegin(); k != codes.rend(); ++k)
      xcb_test_fake_input(c_, XCB_KEY_RELEASE, *k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (stroke.click) {
      xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_flush(c_);
    return start;
  }

  // Reads events until no damage has come for `quiet` (or, before the first
  // one, for `first`); returns the arrival of the last damage event of the
  // window.  A program that is still drawing after a minute, or that ends,
  // is a failure: the benchmark reports hangs and crashes, not times.
  std::optional<Clock::time_point> Settle(Child& program, Ms quiet, Ms first,
                                          Clock::time_point since = Clock::now()) {
    const auto give_up = since + std::chrono::seconds(60);
    std::optional<Clock::time_point> last;
    for (;;) {
      const auto deadline = last ? *last + std::chrono::duration_cast<Clock::duration>(quiet)
                                 : since + std::chrono::duration_cast<Clock::duration>(first);
      if (Clock::now() >= give_up) Fail("the window was still drawing after a minute");
      xcb_generic_event_t* e = NextEvent(std::min(deadline, give_up), program);
      if (e == nullptr) {
        if (Clock::now() >= deadline) return last;
        continue;
      }
      const auto arrived = Clock::now();
      if (e->response_type == damageEvent_) {
        auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        if (d->drawable == window_) last = arrived;
      } else if (e->response_type == 0) {
        const int code = reinterpret_cast<xcb_generic_error_t*>(e)->error_code;
        free(e);
        Fail("X error " + std::to_string(code));
      }
      free(e);
    }
  }

  // The window that owns the clipboard, or XCB_NONE.
  xcb_window_t ClipboardOwner() {
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr);
    const xcb_window_t owner = r == nullptr ? XCB_NONE : r->owner;
    free(r);
    return owner;
  }

 private:
  void RequireExtension(xcb_extension_t* ext, const char* name) {
    const xcb_query_extension_reply_t* r = xcb_get_extension_data(c_, ext);
    if (r == nullptr || !r->present) Fail(std::string("the X server has no ") + name);
  }

  void LoadKeyboard() {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    minKeycode_ = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (r == nullptr) Fail("no keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    perCode_ = r->keysyms_per_keycode;
    keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
    free(r);
  }

  // The key whose plain (unshifted) symbol is `sym`: Shift would toggle the
  // calculator's second-function panel, so no symbol that needs it is used.
  xcb_keycode_t Keycode(xcb_keysym_t sym) const {
    for (std::size_t i = 0; perCode_ > 0 && i < keysyms_.size(); i += perCode_)
      if (keysyms_[i] == sym) return static_cast<xcb_keycode_t>(minKeycode_ + i / perCode_);
    char text[32];
    std::snprintf(text, sizeof text, "0x%x", sym);
    Fail(std::string("no key for keysym ") + text);
  }

  uint32_t WindowPid(xcb_window_t w) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (r != nullptr && xcb_get_property_value_length(r) == 4)
      std::memcpy(&pid, xcb_get_property_value(r), 4);
    free(r);
    return pid;
  }

  // The next event, or nullptr at `deadline`.  Fails when the program ends.
  xcb_generic_event_t* NextEvent(Clock::time_point deadline, Child& program) {
    for (;;) {
      if (xcb_generic_event_t* e = xcb_poll_for_event(c_)) return e;
      if (xcb_connection_has_error(c_)) Fail("lost the X server");
      if (std::optional<int> status = program.Ended())
        Fail("the program ended during the run (" + DescribeStatus(*status) + ")");
      const auto now = Clock::now();
      if (now >= deadline) return nullptr;
      // Wake up now and then to notice a program that crashed.
      const auto wait = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(100));
      pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
      poll(&p, 1, static_cast<int>((us + 999) / 1000));
    }
  }

  xcb_connection_t* c_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  uint8_t damageEvent_ = 0;
  xcb_atom_t clipboard_ = XCB_NONE, netWmPid_ = XCB_NONE;
  xcb_window_t window_ = XCB_NONE;
  xcb_damage_damage_t damage_ = XCB_NONE;
  xcb_keycode_t minKeycode_ = 0;
  std::size_t perCode_ = 0;
  std::vector<xcb_keysym_t> keysyms_;
};

// ---------------------------------------------------------------- the bench

Stroke Key(xcb_keysym_t sym) {
  return Stroke{{sym}};
}
Stroke Ctrl(char letter) {
  return Stroke{{kControlL, static_cast<xcb_keysym_t>(letter)}};
}
Stroke Alt(char letter) {
  return Stroke{{kAltL, static_cast<xcb_keysym_t>(letter)}};
}
const Stroke kClick{{}, true};
Stroke Char(char c) {
  return Key(static_cast<xcb_keysym_t>(c));
}

// One step of a round: a stroke and the figure it counts for.
struct Step {
  const char* figure;
  Stroke stroke;
};

const char* const kFigures[] = {"digit", "ENTER", "Backspace", "operation", "FIX", "Undo"};

// A round leaves the stack as it found it.  On an empty stack it pushes
// first and removes last; on a deeper one it removes first and pushes
// last, so that a full stack never overflows.  FIX is clicked: its access
// key Alt+X would show the button pressed for a moment and run the command
// only afterwards, which would time Qt's animation instead.  FIX takes its count from a
// typed digit (2 sets the mask, 0 takes it away); Undo exchanges the stack
// with the snapshot FIX took, and a second Undo exchanges it back.
std::vector<Step> Round(int depth) {
  const std::vector<Step> push = {{"digit", Char('5')}, {"ENTER", Key(kReturn)}};
  const std::vector<Step> middle = {
      {"digit", Char('1')}, {"operation", Key(kKpDivide)}, {"digit", Char('2')}, {"FIX", kClick},
      {"Undo", Key(kHome)}, {"Undo", Key(kHome)},          {"digit", Char('0')}, {"FIX", kClick}};
  const std::vector<Step> removal = {{"Backspace", Key(kBackSpace)}};
  std::vector<Step> steps;
  for (const auto* part :
       depth == 0 ? std::vector{&push, &middle, &removal} : std::vector{&removal, &middle, &push})
    steps.insert(steps.end(), part->begin(), part->end());
  return steps;
}

// Numbers of different lengths and forms, one per line, CR LF between them
// as a text editor would write them.
std::string NumberLines(long count, long bytes) {
  std::string text;
  for (long i = 0; i < count || static_cast<long>(text.size()) < bytes; ++i) {
    if (count > 0 && i >= count) break;
    char piece[48];
    switch (i % 4) {
      case 0:
        std::snprintf(piece, sizeof piece, "%ld", i);
        break;
      case 1:
        std::snprintf(piece, sizeof piece, "%.15g", static_cast<double>(i) / 7.0);
        break;
      case 2:
        std::snprintf(piece, sizeof piece, "-%ld.5", i % 1000);
        break;
      default:
        std::snprintf(piece, sizeof piece, "%ldE-3", i % 97);
        break;
    }
    text += piece;
    text += "\r\n";
  }
  return text;
}

class Bench {
 public:
  explicit Bench(Options options) : o_(std::move(options)) {
    char pattern[] = "/tmp/quorvel-window-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("mkdtemp");
    folder_ = pattern;
    home_ = folder_ + "/home";
    fs::create_directories(home_ + "/.config/Quorvel");
    fs::create_directories(home_ + "/.local/share");
    fs::create_directories(folder_ + "/runtime");
    fs::permissions(folder_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    // Where the FIX button is: the form's place for it, in twips, at the
    // 96 dots per inch of the virtual screen (15 twips a pixel), in a
    // window without menu bar or frame.
    Form form;
    BuildMainWindow(form);
    const Control* fix = form.Find("btnfix");
    if (fix == nullptr) Fail("the main window has no FIX button");
    fixX_ = static_cast<int16_t>((fix->left + fix->width / 2) / 15);
    fixY_ = static_cast<int16_t>((fix->top + fix->height / 2) / 15);
    display_.emplace(folder_, BaseEnv(""));
    session_.emplace(display_->Name());
  }

  // A failed run keeps its logs.
  const std::string& KeepFolder() {
    o_.keepFolder = true;
    return folder_;
  }

  ~Bench() {
    session_.reset();
    display_.reset();
    std::error_code ignored;
    if (!o_.keepFolder) fs::remove_all(folder_, ignored);
  }

  void Run() {
    std::printf("X server %s, quiet period %d ms, %d rounds\n", display_->Name().c_str(),
                o_.quietMs, o_.rounds);
    std::map<std::string, std::map<int, double>> medians;
    for (int depth : o_.depths) {
      std::map<std::string, std::vector<double>> times = Strokes(depth);
      for (auto& [figure, list] : times) medians[figure][depth] = Median(list);
      std::printf("  %d values: done\n", depth);
      std::fflush(stdout);
    }
    std::printf("\nkey stroke to pixels settled, median ms (%d rounds)\n", o_.rounds);
    std::printf("%-10s", "stroke");
    for (int depth : o_.depths) std::printf(" %9d", depth);
    const bool ratio = std::count(o_.depths.begin(), o_.depths.end(), 6) &&
                       std::count(o_.depths.begin(), o_.depths.end(), 2047);
    if (ratio) std::printf("  2047 / 6");
    std::printf("\n");
    for (const char* figure : kFigures) {
      std::printf("%-10s", figure);
      for (int depth : o_.depths) std::printf(" %9.2f", medians[figure][depth]);
      if (ratio) std::printf("  %7.2fx", medians[figure][2047] / medians[figure][6]);
      std::printf("\n");
    }
    if (o_.pasteBytes > 0 && o_.pasteRounds > 0) {
      std::printf(
          "\n%ld bytes of numbers pasted and entered, capacity 2047, median ms (%d rounds)\n",
          o_.pasteBytes, o_.pasteRounds);
      std::printf("%-10s %9s %9s %9s\n", "beeps", "Ctrl+V", "ENTER", "both");
      for (bool beep : {true, false}) {
        const auto [paste, enter, both] = Paste(beep);
        std::printf("%-10s %9.1f %9.1f %9.1f\n", beep ? "on" : "off", paste, enter, both);
      }
    }
  }

 private:
  std::vector<std::string> BaseEnv(const std::string& display) const {
    static const char* const replaced[] = {"DISPLAY=", "WAYLAND_DISPLAY=",         "HOME=", "XDG_",
                                           "QT_",      "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool drop = false;
      for (const char* prefix : replaced) drop = drop || entry.rfind(prefix, 0) == 0;
      if (!drop) env.push_back(entry);
    }
    env.push_back("HOME=" + home_);
    env.push_back("XDG_CONFIG_HOME=" + home_ + "/.config");
    env.push_back("XDG_DATA_HOME=" + home_ + "/.local/share");
    env.push_back("XDG_RUNTIME_DIR=" + folder_ + "/runtime");
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("NO_AT_BRIDGE=1");
    if (!o_.wine.empty()) env.push_back("WINEDEBUG=-all");
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
  }

  // The settings of a run.  Nothing is read at start-up but these, and
  // nothing is written anywhere: the program is stopped, not exited.  The
  // menu bar is hidden, so that the buttons sit where the form puts them.
  void WriteSettings(bool beep) const {
    const std::string beeps = beep ? "True" : "False";
    const std::vector<std::pair<const char*, std::string>> values = {
        {"Showmenus", "False"},       {"PasteDelimeter", "Space"},  {"AngleMode", "Degrees"},
        {"StackHeight", "2047"},      {"BeeponError", beeps},       {"SaveOnExit", "False"},
        {"PromptOnExit", "False"},    {"SaveStackonExit", "False"}, {"FixDigits", "0"},
        {"ShowStackLabels", "False"}, {"SaveVarsOnExit", "False"}};
    if (!o_.wine.empty()) {
      // The registry of the wine prefix, through its own editor.
      const std::string file = folder_ + "/settings.reg";
      {
        std::ofstream reg(file, std::ios::trunc);
        reg << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvel]\n";
        for (const auto& [name, value] : values) reg << '"' << name << "\"=\"" << value << "\"\n";
        if (!reg) Fail("cannot write the settings");
      }
      Child regedit;
      regedit.Start({o_.wine, "regedit", "/S", file}, BaseEnv(""), folder_ + "/regedit.log");
      const auto deadline = Clock::now() + std::chrono::seconds(60);
      while (!regedit.Ended()) {
        if (Clock::now() > deadline) Fail("wine regedit did not end");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return;
    }
    std::ofstream conf(home_ + "/.config/Quorvel/Quorvel.conf", std::ios::trunc);
    conf << "[General]\n";
    for (const auto& [name, value] : values) conf << name << "=" << value << "\n";
    if (!conf) Fail("cannot write the settings");
  }

  void StartProgram(Child& program, bool beep) {
    WriteSettings(beep);
    std::vector<std::string> args{o_.program};
    if (!o_.wine.empty()) args.insert(args.begin(), o_.wine);
    program.Start(args, BaseEnv(display_->Name()), folder_ + "/quorvel.log");
    session_->Attach(program, fixX_, fixY_);
    session_->Settle(program, Ms(300), Ms(300));
  }

  // Puts `text` on the clipboard through xclip, which serves it until it is
  // stopped.
  void OfferClipboard(Child& xclip, Child& program, const std::string& text) {
    const std::string file = folder_ + "/clipboard.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const xcb_window_t before = session_->ClipboardOwner();
    xclip.Start({"xclip", "-quiet", "-selection", "clipboard", "-i", file},
                BaseEnv(display_->Name()), folder_ + "/xclip.log");
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (xcb_window_t owner = before; owner == before || owner == XCB_NONE;
         owner = session_->ClipboardOwner()) {
      if (xclip.Ended()) Fail("xclip ended before it took the clipboard (see xclip.log)");
      if (program.Ended()) Fail("the program ended");
      if (Clock::now() > deadline) Fail("xclip did not take the clipboard");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  double Measure(const Stroke& stroke, Child& program, const char* figure, int depth) {
    const std::optional<double> t = session_->Press(stroke, program, Ms(o_.quietMs), Ms(10000));
    if (!t)
      Fail(std::string("the ") + figure + " stroke on " + std::to_string(depth) +
           " values drew nothing within 10 s: did the key reach the window?");
    return *t;
  }

  // The number of values on the stack, read back as a user would: the menu
  // bar shown with F6, Select All in the Edit menu, Ctrl+C, the bar hidden
  // again, and the clipboard's text, one value per
  // piece (the blank rows of a short stack copy as empty pieces).
  long StackCount(Child& program) {
    for (const Stroke& s : {Key(kF6), Alt('e'), Char('a'), Ctrl('c'), Key(kF6)}) {
      session_->Send(s);
      session_->Settle(program, Ms(o_.quietMs), Ms(1000));
    }
    const std::string copied = folder_ + "/copied.txt";
    fs::remove(copied);
    Child xclip;
    xclip.Start({"xclip", "-o", "-selection", "clipboard"}, BaseEnv(display_->Name()), copied);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!xclip.Ended()) {
      if (Clock::now() > deadline) Fail("xclip -o did not end");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ifstream in(copied);
    long count = 0;
    for (std::string piece; in >> piece;) ++count;
    return count;
  }

  void ExpectDepth(Child& program, long expected, const char* when) {
    const long found = StackCount(program);
    if (found != expected)
      Fail(std::string("the stack holds ") + std::to_string(found) + " values " + when + ", not " +
           std::to_string(expected) + ": a stroke did not do what it is named for");
  }

  std::map<std::string, std::vector<double>> Strokes(int depth) {
    Child program;
    StartProgram(program, false);
    if (depth > 0) {
      Child xclip;
      OfferClipboard(xclip, program, NumberLines(depth, 0));
      for (const Stroke& s : {Ctrl('v'), Key(kReturn)}) Measure(s, program, "filling", depth);
      xclip.Stop();
      ExpectDepth(program, depth, "after the filling");
    }
    std::map<std::string, std::vector<double>> times;
    // The first round warms up the fonts and caches and is not counted.
    for (int round = 0; round <= o_.rounds; ++round)
      for (const Step& step : Round(depth)) {
        const double t = Measure(step.stroke, program, step.figure, depth);
        if (round > 0) times[step.figure].push_back(t);
      }
    ExpectDepth(program, depth, "after the rounds");
    session_->Detach();
    return times;
  }

  struct PasteTimes {
    double paste, enter, both;
  };

  PasteTimes Paste(bool beep) {
    Child program;
    StartProgram(program, beep);
    Child xclip;
    const std::string text = NumberLines(0, o_.pasteBytes);
    OfferClipboard(xclip, program, text);
    std::vector<double> pastes, enters, boths;
    // As for the strokes, the first round is not counted.
    for (int round = 0; round <= o_.pasteRounds; ++round) {
      const double p = Measure(Ctrl('v'), program, "paste", 0);
      const double e = Measure(Key(kReturn), program, "ENTER after the paste", 0);
      if (round > 0) {
        pastes.push_back(p);
        enters.push_back(e);
        boths.push_back(p + e);
      }
      if (round == 0) {
        ExpectDepth(program, 2047, "after the paste");
        // The check took the clipboard; give the numbers back to it.
        xclip.Stop();
        OfferClipboard(xclip, program, text);
      }
      Measure(Key(kDelete), program, "clear", 0);  // an empty stack again, off the clock
    }
    xclip.Stop();
    session_->Detach();
    return {Median(pastes), Median(enters), Median(boths)};
  }

  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  Options o_;
  std::string folder_, home_;
  int16_t fixX_ = 0, fixY_ = 0;  // the middle of the FIX button, in pixels
  std::optional<Display> display_;
  std::optional<Session> session_;
};

std::string Beside(const char* argv0, const char* name) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = argv0;
  return (self.parent_path() / name).string();
}

std::vector<int> ParseDepths(const std::string& text) {
  std::vector<int> depths;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t comma = std::min(text.find(',', pos), text.size());
    const int d = std::atoi(text.substr(pos, comma - pos).c_str());
    if (d < 0 || d > 2047) Fail("a depth must lie within 0..2047");
    depths.push_back(d);
    pos = comma + 1;
  }
  return depths;
}

void Usage() {
  std::fprintf(stderr,
               "usage: quorvel_window_bench [-program PATH] [-rounds N] [-depths 0,6,1024,2047]\n"
               "                            [-quiet MS] [-paste BYTES] [-paste-rounds N] [-keep]\n"
               "                            [-wine WINE (with -program quorvel.exe)]\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.program = Beside(argv[0], "quorvel");
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      const bool more = i + 1 < argc;
      if (a == "-program" && more) {
        o.program = argv[++i];
      } else if (a == "-rounds" && more) {
        o.rounds = std::max(1, std::atoi(argv[++i]));
      } else if (a == "-depths" && more) {
        o.depths = ParseDepths(argv[++i]);
      } else if (a == "-quiet" && more) {
        o.quietMs = std::max(1, std::atoi(argv[++i]));
      } else if (a == "-paste" && more) {
        o.pasteBytes = std::atol(argv[++i]);
      } else if (a == "-paste-rounds" && more) {
        o.pasteRounds = std::atoi(argv[++i]);
      } else if (a == "-wine" && more) {
        o.wine = argv[++i];
      } else if (a == "-keep") {
        o.keepFolder = true;
      } else {
        Usage();
        return 2;
      }
    }
    if (access(o.program.c_str(), o.wine.empty() ? X_OK : R_OK) != 0)
      Fail(o.program + " is not built");
    signal(SIGPIPE, SIG_IGN);
    Bench bench(o);
    try {
      bench.Run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quorvel_window_bench: %s\n(the logs are in %s)\n", e.what(),
                   bench.KeepFolder().c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel_window_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
