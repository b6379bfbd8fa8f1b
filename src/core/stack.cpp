#include "core/stack.h"

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

std::size_t Slots(std::int16_t height) {
  return static_cast<std::size_t>(height) + 1;
}

}  // namespace

Stack::Stack(std::int16_t height)
    : height_(std::max<std::int16_t>(height, 1)),
      values_(Slots(height_), 0.0),
      undoValues_(Slots(height_), 0.0) {}

void Stack::SetHeight(std::int16_t height) {
  FlushPushes();
  height_ = std::max<std::int16_t>(height, 1);
  const std::size_t slots = Slots(height_);
  values_.resize(slots, 0.0);
  undoValues_.resize(slots, 0.0);
  depth_ = std::min(depth_, height_);
  undoDepth_ = std::min(undoDepth_, height_);
  std::fill(values_.begin() + depth_, values_.end(), 0.0);
  std::fill(undoValues_.begin() + undoDepth_, undoValues_.end(), 0.0);
}

void Stack::Reset() {
  *this = Stack(height_);
}

void Stack::Clear() {
  pending_.clear();
  std::fill(values_.begin(), values_.begin() + height_, 0.0);
  depth_ = 0;
}

bool Stack::Push(double value) {
  FlushPushes();
  // On a full stack the deepest value is overwritten by the shift.
  const bool full = depth_ >= height_;
  if (full) --depth_;
  std::copy_backward(values_.begin(), values_.begin() + depth_, values_.begin() + depth_ + 1);
  values_[0] = value;
  ++depth_;
  return full;
}

bool Stack::PushDeferred(double value) {
  const bool full = depth_ >= height_;
  if (full) --depth_;
  pending_.push_back(value);
  ++depth_;
  // Only the newest Height() values can still be on the stack.
  const std::size_t height = static_cast<std::size_t>(height_);
  if (pending_.size() >= 2 * height + 64)
    pending_.erase(pending_.begin(), pending_.end() - static_cast<std::ptrdiff_t>(height));
  return full;
}

void Stack::FlushPushes() {
  if (pending_.empty()) return;
  // Level 1 is the newest pending value; below the pending ones come the
  // values that were on the stack, as far as the depth reaches.
  const std::size_t depth = static_cast<std::size_t>(depth_);
  const std::size_t fresh = std::min(pending_.size(), depth);
  std::copy_backward(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(depth - fresh),
                     values_.begin() + static_cast<std::ptrdiff_t>(depth));
  std::copy(pending_.rbegin(), pending_.rbegin() + static_cast<std::ptrdiff_t>(fresh),
            values_.begin());
  pending_.clear();
}

double Stack::Remove(int index) {
  FlushPushes();
  if (!Live(index)) return 0;
  const auto at = values_.begin() + index;
  const double kept = *at;
  // The slots beyond the depth already hold 0, so shifting the live part
  // and clearing the old top slot is the whole removal.
  std::copy(at + 1, values_.begin() + depth_, at);
  --depth_;
  values_[static_cast<std::size_t>(depth_)] = 0;
  return kept;
}

void Stack::Set(int index, double value) {
  FlushPushes();
  if (Live(index)) values_[static_cast<std::size_t>(index)] = value;
}

void Stack::Exchange(int a, int b) {
  FlushPushes();
  if (Live(a) && Live(b))
    std::swap(values_[static_cast<std::size_t>(a)], values_[static_cast<std::size_t>(b)]);
}

bool Stack::Load(std::span<const double> values) {
  if (values.size() > static_cast<std::size_t>(height_)) return false;
  pending_.clear();
  std::fill(std::copy(values.begin(), values.end(), values_.begin()), values_.end(), 0.0);
  depth_ = static_cast<std::int16_t>(values.size());
  return true;
}

// Both the stack and the snapshot hold 0 beyond their depths, so copying
// the live part (and the spare last slot) is the whole job; a deep capacity
// costs nothing while the stack is shallow.
void Stack::SaveUndo() {
  FlushPushes();
  const std::size_t live = static_cast<std::size_t>(std::max(depth_, undoDepth_));
  std::copy_n(values_.begin(), live, undoValues_.begin());
  undoValues_.back() = values_.back();
  undoDepth_ = depth_;
}

void Stack::SwapUndo() {
  FlushPushes();
  // Exchanging the arrays themselves costs the same on any depth.
  values_.swap(undoValues_);
  std::swap(depth_, undoDepth_);
}

}  // namespace quorvel
