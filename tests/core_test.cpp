// The calculator core in a whole calculator: the stack store, the display,
// undo, start-up and the focus.  The core's tests that need no other layer
// are in tests/core/.
#include <gtest/gtest.h>

#include <cmath>

#include "core/events.h"
#include "core/invariants.h"
#include "core/stack.h"
#include "core/stack_display.h"
#include "core/stack_store.h"
#include "core/undo.h"
#include "test_support.h"

namespace quorvel {

// Breaks the stack's rules on purpose, which no command can.
struct StackTamper {
  static double& Slot(Stack& stack, std::size_t index) { return stack.values_[index]; }
};

}  // namespace quorvel

namespace quorvel::testing {
namespace {

class StackStoreTest : public CalcTest {};

TEST_F(StackStoreTest, PushStoresTheValueAndEmptiesTheEntryLine) {
  Entry() = "typed";
  // PushEntry returns the new depth, which is at least 1 after a push; that leaves 0 free to mean
  // a refused text.
  EXPECT_EQ(PushEntry(calc, "1E5"), 1);
  EXPECT_EQ(PushEntry(calc, "-.5"), 2);
  // Values() starts at level 1, the newest value, whereas Rows() runs from the top of the list
  // down and so ends with level 1. The same two pushes appear in opposite orders.
  EXPECT_EQ(Values(), (std::vector<double>{-0.5, 100000}));
  EXPECT_EQ(Entry(), "");
  // The list has at least six rows; with two values the four above them stay blank.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"", "", "", "", "100000", "-0.5"}));
}

TEST_F(StackStoreTest, RefusedTextsChangeNothing) {
  PushEntry(calc, "7");
  for (const char* bad : {"", ".", "-", "1E999", "1,5", "abc", "\xff\xfe", "1-2"}) {
    Entry() = "keep";
    // The count is reset each round, so that the check below proves exactly one beep for each
    // refused text.
    fake.beeps = 0;
    EXPECT_EQ(PushEntry(calc, bad), 0) << bad;
    EXPECT_EQ(Message(), "Invalid Entry");
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(Entry(), "keep");
    EXPECT_EQ(Values(), std::vector<double>{7});
  }
  calc.BeeponError = false;
  PushEntry(calc, "x");
  // The 1 is left from the last round of the loop; an unchanged count shows that the refusal with
  // BeeponError off made no sound.
  EXPECT_EQ(fake.beeps, 1);
}

TEST_F(StackStoreTest, FullStackDropsTheDeepestValue) {
  calc.stack.SetHeight(6);
  for (int i = 1; i <= 6; ++i) PushEntry(calc, std::to_string(i));
  ShowReady(calc);
  EXPECT_EQ(PushEntry(calc, "7"), 6);
  EXPECT_EQ(Message(), "Warning: Stack Overflow.");
  EXPECT_EQ(Values(), (std::vector<double>{7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7"}));
  // Text that is no number keeps every value, even on a full stack.
  EXPECT_EQ(PushEntry(calc, "x"), 0);
  EXPECT_EQ(Values(), (std::vector<double>{7, 6, 5, 4, 3, 2}));
}

TEST_F(StackStoreTest, FullDeepStackKeepsOneRowPerValue) {
  calc.stack.SetHeight(7);
  for (int i = 1; i <= 8; ++i) PushEntry(calc, std::to_string(i));
  EXPECT_EQ(calc.stack.Depth(), 7);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(calc.lststack.top, 1);
}

TEST_F(StackStoreTest, CapacityOfOne) {
  calc.stack.SetHeight(1);
  PushEntry(calc, "1");
  PushEntry(calc, "2");
  EXPECT_EQ(Values(), std::vector<double>{2});
  EXPECT_EQ(calc.stack.Values()[1], 0);
}

TEST_F(StackStoreTest, RemovalAtAnyLevel) {
  fake.boxes.clear();  // start-up may have reported a missing data file
  for (int i = 5; i >= 1; --i) PushEntry(calc, std::to_string(i));  // level k holds k
  EXPECT_EQ(PopValue(calc, 2, PopMode::Remove), 3);
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 4, 5}));
  EXPECT_EQ(calc.stack.Values()[static_cast<std::size_t>(calc.stack.Height() - 1)], 0);
  EXPECT_EQ(PopValue(calc, 3, PopMode::Read), 5);
  EXPECT_EQ(PopValue(calc, 10, PopMode::Read), 0);  // beyond the depth: the 0 it holds
  // Beyond the depth a removal changes nothing and says nothing.
  ShowReady(calc);
  EXPECT_EQ(PopValue(calc, 10, PopMode::Remove), 0);
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 4, 5}));
  EXPECT_EQ(Message(), "Ready");
  EXPECT_TRUE(fake.boxes.empty());
}

TEST_F(StackStoreTest, PopErrors) {
  EXPECT_EQ(PopValue(calc, 0, PopMode::Remove), 0);
  EXPECT_EQ(Message(), "Drop Error:  Not enough values on stack!");
  PushEntry(calc, "1");
  for (int bad : {-1, 51, 32767, -32768}) {
    fake.boxes.clear();
    EXPECT_EQ(PopValue(calc, bad, PopMode::Remove), 0);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text, "Pop Error: Invalid Stack number");
    EXPECT_EQ(fake.boxes[0].title, "Quorvel 1.02");
    EXPECT_EQ(fake.boxes[0].buttons, MsgButtons::OK);
  }
  EXPECT_EQ(Values(), std::vector<double>{1});
  EXPECT_EQ(PopValue(calc, 50, PopMode::Read), 0);  // the spare slot is a valid index
}

TEST_F(StackStoreTest, RowsFollowPushesAndRemovals) {
  for (int i = 1; i <= 8; ++i) PushEntry(calc, std::to_string(i));
  EXPECT_EQ(calc.lststack.Count(), 8);
  EXPECT_EQ(calc.lststack.top, 2);     // the new last row scrolled into view
  PopValue(calc, 2, PopMode::Remove);  // level 3 holds 6
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "7", "8"}));
  PopValue(calc, 0, PopMode::Remove);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "7"}));
  EXPECT_EQ(calc.lststack.Count(), 6);
}

TEST_F(StackStoreTest, ClearCommandCanBeUndone) {
  for (int i = 1; i <= 10; ++i) PushEntry(calc, std::to_string(i));
  Entry() = "12";
  ClickOn("btnclear");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Rows(), std::vector<std::string>(6, ""));
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  ClickOn("btnundo");
  EXPECT_EQ(calc.stack.Depth(), 10);
  EXPECT_EQ(calc.lststack.Count(), 10);
  EXPECT_EQ(Rows().back(), "10");
}

TEST_F(StackStoreTest, DumpStackShowsEachValue) {
  fake.boxes.clear();
  PushEntry(calc, "1");
  PushEntry(calc, "2.5");
  DumpStack(calc);
  // One box per value, from level 1 down and numbered from 0, then one with the total: 2 + 1 = 3.
  ASSERT_EQ(fake.boxes.size(), 3u);
  EXPECT_EQ(fake.boxes[0].text, "Stack(0)=2.5");
  EXPECT_EQ(fake.boxes[1].text, "Stack(1)=1");
  EXPECT_EQ(fake.boxes[2].text, "There are 2 entries in the stack.");
}

class DisplayTest : public CalcTest {};

TEST_F(DisplayTest, FixMaskAppliesToPushesAndRedraws) {
  for (int i = 0; i < 7; ++i) PushEntry(calc, "1");
  calc.FixDigits = 2;
  PushEntry(calc, "3.14159");
  EXPECT_EQ(Rows().back(), "3.14");
  RefreshStack(calc);
  EXPECT_EQ(Rows().back(), "3.14");
  EXPECT_EQ(Rows().front(), "1.");
  RefreshStack(calc, Redraw::Rebuild);
  EXPECT_EQ(calc.lststack.Count(), 8);
  EXPECT_EQ(Rows().back(), "3.14");
}

TEST_F(DisplayTest, RowsRedrawnFromValuesAreWrittenWhenReadAndFollowLaterChanges) {
  calc.stack.SetHeight(20);
  for (const char* v : {"1.25", "-0.5", "2", "3.75", "4", "5.125", "6", "7.5", "8", "9.99"})
    PushEntry(calc, v);
  bool reset = false;
  std::vector<ListChange> changes;
  calc.lststack.TakeChanges(reset, changes);
  calc.FixDigits = 1;
  RefreshStack(calc);
  calc.lststack.TakeChanges(reset, changes);
  EXPECT_FALSE(reset);
  EXPECT_EQ(changes.size(), 10u);  // every row is rewritten, none written out yet
  // Rows still unread move with a removal, a push and a note.
  PopValue(calc, 2, PopMode::Remove);  // 7.5
  PushEntry(calc, "0.04");
  calc.lststack.Annotate(0, "   <--x1");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1.3   <--x1", "-.5", "2.", "3.8", "4.", "5.1", "6.",
                                              "8.", "10.", "."}));
  EXPECT_EQ(CheckInvariants(calc), "");
  // The same mask again changes no row, except the annotated one.
  calc.lststack.TakeChanges(reset, changes);
  RefreshStack(calc);
  calc.lststack.TakeChanges(reset, changes);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].row, 0);
  EXPECT_EQ(Rows().front(), "1.3");
  calc.FixDigits = 0;
  RefreshStack(calc);
  EXPECT_EQ(Rows().back(), "0.04");
  EXPECT_EQ(CheckInvariants(calc), "");
}

TEST_F(DisplayTest, ZeroShowsAsAValue) {
  PushEntry(calc, "0");
  EXPECT_EQ(Rows().back(), "0");
  calc.FixDigits = 3;
  RefreshStack(calc);
  EXPECT_EQ(Rows().back(), ".");
  // A slot beyond the depth also holds 0, but its row must stay blank; only the depth tells the
  // two apart.
  EXPECT_EQ(Rows()[4], "");
}

TEST_F(DisplayTest, LabelLayouts) {
  // First run: labels hidden, the list widened to the left edge.
  EXPECT_EQ(calc.Main("lststack").left, 60);
  EXPECT_EQ(calc.Main("lststack").width, 2772);
  EXPECT_FALSE(calc.Main("lblstacknums(0)").visible);
  SetStackLabels(calc, true);
  SetStackLabels(calc, true);  // a second time leaves the list where the first put it
  EXPECT_EQ(calc.Main("lststack").left, 240);
  EXPECT_EQ(calc.Main("lststack").width, 2592);
  EXPECT_TRUE(calc.Main("lblstacknums(5)").visible);
  EXPECT_TRUE(calc.ShowStackLabels);
  SetStackLabels(calc, false);
  EXPECT_EQ(calc.Main("lststack").left, 60);
  EXPECT_FALSE(calc.ShowStackLabels);
}

class UndoTest : public CalcTest {};

TEST_F(UndoTest, UndoIsAlsoRedo) {
  PushEntry(calc, "2");
  PushEntry(calc, "3");
  SaveUndo(calc);
  PopValue(calc, 0, PopMode::Remove);
  PopValue(calc, 0, PopMode::Remove);
  PushEntry(calc, "5");
  ClickOn("btnundo");
  EXPECT_EQ(Values(), (std::vector<double>{3, 2}));
  EXPECT_EQ(Message(), "Ready");
  ClickOn("btnundo");
  EXPECT_EQ(Values(), std::vector<double>{5});
}

TEST_F(UndoTest, FirstUndoEmptiesAndSecondRestores) {
  PushEntry(calc, "4");
  Entry() = "9";
  ClickOn("btnundo");
  EXPECT_EQ(calc.stack.Depth(), 0);
  EXPECT_EQ(Entry(), "9");  // the entry line is not part of the snapshot
  ClickOn("btnundo");
  EXPECT_EQ(Values(), std::vector<double>{4});
}

TEST_F(UndoTest, DeepSnapshotKeepsSlotsBeyondDepthAtZero) {
  for (int i = 0; i < 20; ++i) PushEntry(calc, "7");
  SaveUndo(calc);
  ClearStack(calc);
  PushEntry(calc, "1");
  UndoSwap(calc);
  EXPECT_EQ(calc.stack.Depth(), 20);
  UndoSwap(calc);
  EXPECT_EQ(Values(), std::vector<double>{1});
  for (int i = 1; i < calc.stack.Height(); ++i)
    EXPECT_EQ(calc.stack.Values()[static_cast<std::size_t>(i)], 0) << i;
}

TEST_F(UndoTest, ResizeCutsTheSnapshotLikeTheStack) {
  for (int i = 30; i >= 1; --i) PushEntry(calc, std::to_string(i));
  SaveUndo(calc);
  calc.stack.SetHeight(10);
  EXPECT_EQ(calc.stack.Depth(), 10);
  EXPECT_EQ(calc.stack.UndoDepth(), 10);
  EXPECT_EQ(calc.stack.Values()[10], 0);
  UndoSwap(calc);
  EXPECT_LE(calc.stack.Depth(), calc.stack.Height());
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(UndoTest, RedrawAfterUndoGivesThePictureOfARebuild) {
  // Depth changes across the six-row boundary in both directions, equal
  // values in place, and an annotated row that the redraw must clear.
  struct Case {
    int before, after;
    bool sameDeepValues;  // the second stack keeps the first one's deep values
  } cases[] = {{3, 9, false},  {9, 3, false},  {12, 12, false}, {0, 8, false},
               {8, 0, false},  {6, 7, false},  {7, 6, false},   {2, 2, false},
               {20, 21, true}, {21, 19, true}, {10, 6, true},   {6, 9, true}};
  for (const Case& c : cases) {
    ClearStack(calc);
    for (int i = 0; i < c.before; ++i) PushEntry(calc, std::to_string(i % 4));
    SaveUndo(calc);
    if (c.sameDeepValues) {
      while (calc.stack.Depth() > std::min(c.before, c.after) - 1)
        PopValue(calc, 0, PopMode::Remove);
      while (calc.stack.Depth() < c.after) PushEntry(calc, "7");
    } else {
      ClearStack(calc);
      for (int i = 0; i < c.after; ++i) PushEntry(calc, std::to_string(i % 3));
    }
    if (c.after > 0) calc.lststack.Annotate(calc.lststack.Count() - 1, "   <--result");
    calc.lststack.SetSelected(0, true);
    UndoSwap(calc);
    std::vector<std::string> incremental = Rows();
    EXPECT_EQ(calc.lststack.SelectedCount(), 0);
    RefreshStack(calc, Redraw::Rebuild);
    EXPECT_EQ(incremental, Rows()) << c.before << " -> " << c.after;
    UndoSwap(calc);
    incremental = Rows();
    RefreshStack(calc, Redraw::Rebuild);
    EXPECT_EQ(incremental, Rows()) << c.after << " <- " << c.before;
    EXPECT_EQ(CheckInvariants(calc), "");
  }
}

class StartupTest : public CalcTest {};

TEST_F(StartupTest, FirstRunState) {
  EXPECT_EQ(calc.stack.Height(), 50);
  EXPECT_EQ(calc.stack.Values().size(), 51u);
  EXPECT_EQ(calc.stack.UndoValues().size(), 51u);
  EXPECT_EQ(Rows(), std::vector<std::string>(6, ""));
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(Message(), "Ready");
  EXPECT_EQ(calc.maincalc.focus, "btnenter");
  EXPECT_TRUE(calc.Main("lbldeg").visible);
  EXPECT_FALSE(calc.Main("lblrad").visible);
  EXPECT_FALSE(calc.Main("lblfix").visible);
  EXPECT_EQ(calc.maincalc.caption, "Quorvel v. 1.02");
}

TEST_F(StartupTest, EveryDesignedControlIsInTheModel) {
  const char* names[] = {
      "txterror",   "lststack",    "txtStatus",    "btnfunctions",      "Command1",
      "btnoptions", "btnxrooty",   "btnnumber(0)", "btnnumber(9)",      "btnpi",
      "cmbvars",    "btnloadvars", "btnaverage",   "mnutoolsquadratic", "mnusecond"};
  for (const char* n : names) EXPECT_NE(calc.maincalc.Find(n), nullptr) << n;
  EXPECT_FALSE(calc.Main("Command1").visible);
  EXPECT_EQ(calc.Main("btnclear").height, 672);
  EXPECT_EQ(calc.Main("lblstacknums(5)").top, 360);
  EXPECT_EQ(calc.Main("btnpi").caption, "\xCF\x80");
}

// What the renderer reads to decorate a dialog and route its Enter and Esc.
TEST_F(StartupTest, DialogsNameTheirDefaultAndCancelButtons) {
  // ASSERT ends the test here, so the next line never dereferences a null button.
  ASSERT_NE(calc.frmoptions.DefaultButton(), nullptr);
  EXPECT_EQ(calc.frmoptions.DefaultButton()->name, "btnok");
  ASSERT_NE(calc.frmoptions.CancelButton(), nullptr);
  EXPECT_EQ(calc.frmoptions.CancelButton()->name, "btncancel");
  EXPECT_TRUE(calc.frmoptions.closeBox);
  EXPECT_FALSE(calc.frmoptions.modal);
  calc.Run("mnuabout");
  ASSERT_NE(calc.frmabout.DefaultButton(), nullptr);
  EXPECT_EQ(calc.frmabout.DefaultButton()->name, "btnok");
  EXPECT_EQ(calc.frmabout.CancelButton(), nullptr);
  EXPECT_FALSE(calc.frmabout.closeBox);
  EXPECT_TRUE(calc.frmabout.modal);
  // A flag on something that is not a button names nothing.
  Form form;
  Control label;
  label.name = "lbl";
  label.kind = ControlKind::Label;
  // The flag alone is not enough: DefaultButton must look at the kind as well, and this control is
  // a label.
  label.isDefault = true;
  form.Add(label);
  EXPECT_EQ(form.DefaultButton(), nullptr);
}

class EventsTest : public CalcTest {};

// The window tells the model where it moved the focus by itself; the
// model follows only to a control that could hold it.
TEST_F(EventsTest, FocusControlFollowsTheWindowToWhatCanHoldTheFocus) {
  FocusControl(calc, "lststack");
  EXPECT_EQ(calc.maincalc.focus, "lststack");
  const std::string optionsFocus = calc.frmoptions.focus;
  for (const char* name : {"lbldeg", "mnufile", "mnuabout", "Command1", "txtStatus", "btnnosuch",
                           "frmoptions.txtstacksize", "frmnosuch.btnok"}) {
    SCOPED_TRACE(name);
    FocusControl(calc, name);
    EXPECT_EQ(calc.maincalc.focus, "lststack");
    EXPECT_EQ(calc.frmoptions.focus, optionsFocus);
  }
  // Once the dialog is open its own box takes the focus there, and the
  // main window keeps its own.
  calc.Run("mnuoptions");
  ASSERT_TRUE(calc.frmoptions.visible);
  FocusControl(calc, "frmoptions.txtstacksize");
  EXPECT_EQ(calc.frmoptions.focus, "txtstacksize");
  EXPECT_EQ(calc.maincalc.focus, "lststack");
}

class InvariantsTest : public CalcTest {};

TEST_F(InvariantsTest, HoldThroughOrdinaryWorkAndCatchBreakage) {
  EXPECT_EQ(CheckInvariants(calc), "");
  for (int i = 0; i < 9; ++i) PushEntry(calc, std::to_string(i));
  PopValue(calc, 3, PopMode::Remove);
  EXPECT_EQ(CheckInvariants(calc), "");

  StackTamper::Slot(calc.stack, 20) = 1;  // a stale value beyond the depth
  EXPECT_NE(CheckInvariants(calc), "");
  StackTamper::Slot(calc.stack, 20) = 0;
  calc.lststack.SetText(0, "999");
  EXPECT_NE(CheckInvariants(calc), "");
  RefreshStack(calc);
  calc.lststack.SetText(calc.lststack.Count() - 1, Rows().back() + "   <--result");
  EXPECT_EQ(CheckInvariants(calc), "");  // annotations are allowed
  calc.Main("lblrad").visible = true;
  EXPECT_NE(CheckInvariants(calc), "");
}

}  // namespace
}  // namespace quorvel::testing
