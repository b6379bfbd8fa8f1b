#include "qt/key_map.h"

#include <QKeyEvent>
#include <optional>

#include "core/us_layout.h"

namespace quorvel {

namespace {

// Punctuation keys by the character they type, with the codes of the US
// layout's keys for those characters.
int PunctuationCode(int character) {
  const std::optional<UsKey> key = UsPunctuationKey(character);
  return key ? key->code : 0;
}

int KeypadOperatorCode(int character) {
  switch (character) {
    case '*':
      return 106;
    case '+':
      return 107;
    case '-':
      return 109;
    case '.':
    case ',':
      return 110;
    case '/':
      return 111;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyCode(int qtKey, bool keypad, int character) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::Return;
    case Qt::Key_Backspace:
      return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vk::Tab;
    case Qt::Key_Escape:
      return vk::Escape;
    case Qt::Key_Space:
      return vk::Space;
    case Qt::Key_PageUp:
      return vk::PageUp;
    case Qt::Key_PageDown:
      return vk::PageDown;
    case Qt::Key_End:
      return vk::End;
    case Qt::Key_Home:
      return vk::Home;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return vk::Insert;
    case Qt::Key_Delete:
      return vk::Delete;
    case Qt::Key_Shift:
      return vk::Shift;
    case Qt::Key_Control:
      return vk::Control;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    default:
      break;
  }
  if (keypad) {
    if (int code = KeypadOperatorCode(character)) return code;
  }
  return PunctuationCode(character);
}

int KeyCharacter(const QKeyEvent& event) {
  // Delete is a key, not a character: its key-down clears the stack, and
  // no key-press follows it.
  if (event.key() == Qt::Key_Delete) return 0;
  // The keypad's decimal key types the layout's decimal sign ("," on a
  // German keyboard); every number here is written with ".", so that is
  // what the key means.
  if (event.modifiers().testFlag(Qt::KeypadModifier) &&
      (event.key() == Qt::Key_Comma || event.key() == Qt::Key_Period))
    return '.';
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  const char16_t c = text.at(0).unicode();
  return c <= 0xFF ? static_cast<int>(c) : 0;
}

KeyEvent ToKeyEvent(const QKeyEvent& event) {
  KeyEvent key;
  key.character = KeyCharacter(event);
  const Qt::KeyboardModifiers mods = event.modifiers();
  key.code = VirtualKeyCode(event.key(), mods.testFlag(Qt::KeypadModifier), key.character);
  // The press of a modifier key itself may come without its own bit set.
  key.shift = mods.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Shift;
  key.ctrl = mods.testFlag(Qt::ControlModifier) || event.key() == Qt::Key_Control;
  key.repeat = event.isAutoRepeat();
  return key;
}

bool AutoRepeat::IsRepeat(const QKeyEvent& event) {
  const quint32 code = event.nativeScanCode();
  const quint64 at = event.timestamp();
  if (event.type() == QEvent::KeyRelease) {
    releasedCode_ = code;
    releasedAt_ = at;
    return false;
  }
  if (event.type() != QEvent::KeyPress) return false;
  const bool repeat = code != 0 && at != 0 && code == releasedCode_ && at == releasedAt_;
  releasedCode_ = 0;
  releasedAt_ = 0;
  return repeat || event.isAutoRepeat();
}

}  // namespace quorvel
