/*
 * Turns a key's written name into the key events it stands for. Modifier prefixes are stripped
 * first; the rest is looked up in the table of named keys and, failing that, taken as a single
 * character that UsKeyFor places on the keyboard. The result is one event, or two when Shift has
 * to go down first.
 */
#include "tools/key_strokes.h"

#include <optional>

#include "core/us_layout.h"

namespace quorvel {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// A character of 0 marks a key that types nothing.
struct NamedKey {
  const char* name;
  int code;
  int character;
};

const NamedKey kNamedKeys[] = {
    {"Enter", vk::Return, 13},  {"Space", vk::Space, 32},
    {"Backspace", vk::Back, 8}, {"Tab", vk::Tab, 9},
    {"Esc", vk::Escape, 27},    {"Shift", vk::Shift, 0},
    {"PageUp", vk::PageUp, 0},  {"PageDown", vk::PageDown, 0},
    {"End", vk::End, 0},        {"Home", vk::Home, 0},
    {"Insert", vk::Insert, 0},  {"Delete", vk::Delete, 0},
    {"F1", vk::F1, 0},          {"F2", vk::F2, 0},
    {"F3", vk::F3, 0},          {"F4", vk::F4, 0},
    {"F5", vk::F5, 0},          {"F6", vk::F6, 0},
    {"F7", vk::F7, 0},          {"F8", vk::F8, 0},
    {"F9", vk::F9, 0},          {"F10", vk::F10, 0},
    {"F11", vk::F11, 0},        {"F12", vk::F12, 0},
    {"Up", vk::Up, 0},          {"Down", vk::Down, 0},
    {"Left", vk::Left, 0},      {"Right", vk::Right, 0},
};

}  // namespace

std::vector<KeyEvent> KeyStrokesFor(std::string_view key) {
  bool ctrl = false, shiftMod = false;
  while (true) {
    // The size check keeps a bare "ctrl+" whole, so it ends as unknown, while "ctrl++" leaves "+".
    // Looping accepts the prefixes in either order.
    if (StartsWith(key, "ctrl+") && key.size() > 5) {
      ctrl = true;
      key.remove_prefix(5);
    } else if (StartsWith(key, "shift+") && key.size() > 6) {
      shiftMod = true;
      key.remove_prefix(6);
    } else {
      break;
    }
  }
  int code = 0, character = 0;
  bool shift = false;
  bool found = false;
  for (const NamedKey& k : kNamedKeys) {
    if (key == k.name) {
      code = k.code;
      character = k.character;
      found = true;
      break;
    }
  }
  if (!found) {
    if (key.size() != 1) return {};
    char c = key[0];
    // So "shift+a" types the same character as "A".
    if (shiftMod && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::optional<UsKey> typed = UsKeyFor(c);
    if (!typed) return {};
    code = typed->code;
    shift = typed->shift;
    character = static_cast<unsigned char>(c);
  }
  shift = shift || shiftMod;
  // Keeping the low five bits turns both 'c' (0x63) and 'C' (0x43) into 3. Enter's 13 is no letter
  // and stays.
  if (ctrl && character != 0) {
    // With Ctrl held a letter arrives as its control character.
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
      character &= 0x1F;
  }
  std::vector<KeyEvent> strokes;
  // "A" gives Shift and then the letter with shift set. The Shift key itself is exempt, or
  // "shift+Shift" would press it twice.
  if (shift && code != vk::Shift) strokes.push_back({vk::Shift, true, ctrl, 0});
  strokes.push_back({code, shift || code == vk::Shift, ctrl, character});
  return strokes;
}

}  // namespace quorvel
