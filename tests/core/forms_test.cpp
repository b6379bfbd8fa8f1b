// The windows' models as the core builds them.
#include <gtest/gtest.h>

#include "core/calc.h"
#include "core/events.h"
#include "core/model.h"

namespace quorvel::testing {
namespace {

// A control name the window does not have is a mistake in the code: a
// debug build stops at it, naming it, rather than writing to nothing.
TEST(FormTest, AnUnknownControlNameStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "a release build answers a scratch control";
#else
  Form form;
  BuildMainWindow(form);
  EXPECT_EQ(&form["btnenter"], form.Find("btnenter"));
  EXPECT_DEATH(form["btnentre"], "maincalc has no control named btnentre");
#endif
}

TEST(FormTest, EnterAndEscPressTheDialogsOwnButtons) {
  Form options, about;
  BuildOptionsDialog(options);
  BuildAboutWindow(about);
  EXPECT_EQ(DialogKeyButton(options, vk::Return), options.Find("btnok"));
  EXPECT_EQ(DialogKeyButton(options, vk::Escape), options.Find("btncancel"));
  EXPECT_EQ(DialogKeyButton(options, vk::Space), nullptr);
  EXPECT_EQ(DialogKeyButton(about, vk::Return), about.Find("btnok"));
  EXPECT_EQ(DialogKeyButton(about, vk::Escape), nullptr);  // a modal window's Esc is KeyStroke's
}

}  // namespace
}  // namespace quorvel::testing
