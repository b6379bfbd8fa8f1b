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
  // The modeless dialog's fields keep Space, and its Enter is OK wherever
  // the focus stands; the modal window's Esc is its only button.
  options.focus = "btncancel";
  about.focus = "";
  const struct {
    const Form& form;
    int code;
    const char* button;  // nullptr: the key presses nothing
  } cases[] = {
      {options, vk::Return, "btnok"}, {options, vk::Escape, "btncancel"},
      {options, vk::Space, nullptr},  {options, '7', nullptr},
      {about, vk::Return, "btnok"},   {about, vk::Escape, "btnok"},
      {about, vk::Space, "btnok"},    {about, vk::Tab, nullptr},
  };
  for (const auto& c : cases) {
    const Control* expected = c.button == nullptr ? nullptr : c.form.Find(c.button);
    EXPECT_EQ(DialogKeyButton(c.form, c.code), expected) << c.form.name << " key " << c.code;
  }
}

}  // namespace
}  // namespace quorvel::testing
