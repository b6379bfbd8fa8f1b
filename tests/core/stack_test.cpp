// The stack's own rules, on a Stack alone.
#include "core/stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvel::testing {
namespace {

TEST(Stack, DeferredPushesLeaveWhatPushesLeave) {
  for (std::int16_t height : {std::int16_t{1}, std::int16_t{3}, std::int16_t{6}}) {
    SCOPED_TRACE(height);
    Stack pushed(height), deferred(height);
    int drops = 0, deferredDrops = 0;
    for (int i = 1; i <= 10; ++i) {
      drops += pushed.Push(i);
      deferredDrops += deferred.PushDeferred(i);
      EXPECT_EQ(deferred.Depth(), pushed.Depth());
      if (i == 4) deferred.FlushPushes();  // a flush between runs
    }
    deferred.FlushPushes();
    EXPECT_EQ(deferred.Values(), pushed.Values());
    EXPECT_EQ(deferredDrops, drops);
    EXPECT_EQ(drops, 10 - height);
  }
}

TEST(Stack, NothingReachesBeyondTheDepth) {
  Stack s(5);
  s.Push(1);
  s.Push(2);
  s.Set(3, 9);
  s.Exchange(0, 4);
  EXPECT_EQ(s.Remove(4), 0);
  EXPECT_FALSE(s.Load(std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.Values(), (std::vector<double>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(s.Depth(), 2);
  // A smaller capacity cuts the stack and the snapshot alike.
  s.SaveUndo();
  s.Push(3);
  s.SetHeight(1);
  EXPECT_EQ(s.Values(), (std::vector<double>{3, 0}));
  EXPECT_EQ(s.UndoValues(), (std::vector<double>{2, 0}));
  EXPECT_EQ(s.UndoDepth(), 1);
  s.SwapUndo();
  EXPECT_EQ(s.Values(), (std::vector<double>{2, 0}));
  EXPECT_EQ(s.UndoValues(), (std::vector<double>{3, 0}));
  s.SetHeight(0);  // the capacity never falls below one
  EXPECT_EQ(s.Height(), 1);
}

}  // namespace
}  // namespace quorvel::testing
