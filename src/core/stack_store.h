// The stack store: the only ways single values enter and leave the stack,
// the check a text must pass before it is pushed, and the message line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

class Calc;

// Shows a modal message box under the application's title and answers the
// button chosen.
MsgAnswer ShowBox(Calc& calc, std::string text, MsgButtons buttons = MsgButtons::OK,
                  MsgIcon icon = MsgIcon::None);

// The two writers of the message line.  ShowError beeps when asked to and
// BeeponError is set; informational messages are Silent.
enum class Sound { Beep, Silent };
void ShowError(Calc& calc, std::string_view text, Sound sound = Sound::Beep);
void ShowReady(Calc& calc);

// Pushes the number that `text` holds as the new level 1.  Answers the new
// StackDepth, or 0 when the text was refused ("Invalid Entry").  On a full
// stack the deepest value is dropped with "Warning: Stack Overflow.".
std::int16_t PushEntry(Calc& calc, std::string_view text);

// A run of pushes, each as PushEntry would make it (messages, beeps, list
// rows, depth), but the stack's slots are shifted once for the whole run,
// by Flush or at the end of the pusher's life: a pasted megabyte pushes
// some 75,000 values, and on a deep stack each push would move all of it.
// Nothing may read the slots while values are pending.
class EntryPusher {
 public:
  explicit EntryPusher(Calc& calc) : calc_(calc) {}
  EntryPusher(const EntryPusher&) = delete;
  EntryPusher& operator=(const EntryPusher&) = delete;
  ~EntryPusher() { Flush(); }

  void Push(std::string_view text);
  void Flush();

 private:
  Calc& calc_;
};

// Reads or removes the value at `level` (0 = level 1).  Answers 0 when it
// fails.  Removing a level at or beyond the depth changes nothing and says
// nothing.
enum class PopMode { Read, Remove };
double PopValue(Calc& calc, int level, PopMode mode);

bool IsEntryChar(int code, bool allowMinus, bool allowDot, bool allowPlus, bool allowE);
bool IsValidNumber(std::string_view text);

// Empties the stack and the list.
void ClearStack(Calc& calc);

// Button commands of the stack store.
void ClearCommand(Calc& calc);  // btnclear
void DumpStack(Calc& calc);     // Command1

}  // namespace quorvel
