// The stack and its undo snapshot: the values (StackValues, index 0 is
// level 1), the depth (StackDepth), the capacity (StackHeight), and the
// snapshot (UndoValues, UndoDepth).  Its member functions are the only
// writers, and each keeps what every command relies on:
//
//   - 1 <= Height(), 0 <= Depth() <= Height(), 0 <= UndoDepth() <= Height();
//   - both arrays have the slots 0..Height(), the last one spare;
//   - every slot from the depth up to Height() - 1 holds 0, in the stack
//     and in the snapshot, so that no stale value can come back.
//
// It knows nothing of the list or the messages: the stack store
// (core/stack_store.h) and undo (core/undo.h) show what it did.
#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

class Stack {
 public:
  static constexpr std::int16_t kFirstRunHeight = 50;

  // An empty stack and an empty snapshot of the given capacity.
  explicit Stack(std::int16_t height = kFirstRunHeight);

  std::int16_t Height() const { return height_; }
  std::int16_t Depth() const { return depth_; }
  // Slots 0..Height().  Not to be read while deferred pushes wait.
  const std::vector<double>& Values() const {
    assert(pending_.empty());
    return values_;
  }
  std::int16_t UndoDepth() const { return undoDepth_; }
  const std::vector<double>& UndoValues() const { return undoValues_; }

  // A new capacity (below 1 counts as 1): both arrays keep their contents
  // up to it, both depths are cut to it (the levels nearest level 1
  // survive), and the slots beyond them are zeroed.
  void SetHeight(std::int16_t height);
  // Empty stack and empty snapshot, the capacity kept.
  void Reset();
  // Empty stack; the snapshot is kept, so that Undo brings the values back.
  void Clear();
  // `value` becomes level 1, the others moving up one level.  On a full
  // stack the deepest value falls off first; answers whether it did.
  bool Push(double value);
  // As Push, but the slots are shifted once for a whole run of such
  // pushes, by FlushPushes (or the next change of any other kind): the
  // depth counts each push at once.  Nothing may read the slots meanwhile.
  bool PushDeferred(double value);
  void FlushPushes();
  // Takes the value at `index` off the stack, the levels above moving
  // down one; an index at or beyond the depth changes nothing.  Answers
  // the value taken (0 for none).
  double Remove(int index);
  // Writes or exchanges values within the depth; indices beyond it (the
  // blank rows of a shallow list) change nothing.
  void Set(int index, double value);
  void Exchange(int a, int b);
  // Replaces the whole stack by `values`, level 1 first; more values than
  // the capacity changes nothing and answers false.
  bool Load(std::span<const double> values);

  // The snapshot: SaveUndo copies the stack into it, SwapUndo exchanges
  // the two, so that a second SwapUndo brings back what the first replaced.
  void SaveUndo();
  void SwapUndo();

 private:
  // A test breaks the rules on purpose, to see the invariant check catch it.
  friend struct StackTamper;

  bool Live(int index) const { return index >= 0 && index < depth_; }

  std::int16_t height_;
  std::int16_t depth_ = 0;
  std::vector<double> values_;
  std::int16_t undoDepth_ = 0;
  std::vector<double> undoValues_;
  std::vector<double> pending_;  // deferred pushes, newest last; counted in depth_
};

}  // namespace quorvel
