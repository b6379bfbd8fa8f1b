/*
 * Drives a calculator for tests: stack texts go straight to PushEntry, while buttons and keys
 * travel through Click and KeyStroke as input would. Results come back as plain vectors, strings
 * and maps that compare directly with expected values. The assertions in the drivers return from
 * the driver alone, and the calling test runs on.
 */
#include "test_support.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/stack_store.h"
#include "settings/settings_table.h"
#include "tools/key_strokes.h"

namespace quorvel::testing {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::map<std::string, std::string> StoredDefaults() {
  std::map<std::string, std::string> defaults;
  for (const Setting& s : AllSettings()) defaults.emplace(s.name, s.defaultText);
  return defaults;
}

void CalcTest::Push(const std::string& text) {
  PushEntry(calc, text);
}

void CalcTest::Stack(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) Push(t);
}

// Visibility is read once, before the toggle changes it, so the same answer decides whether to
// toggle the panel back afterwards.
void CalcTest::Press(const std::string& button) {
  const bool hidden = !calc.Main(button).visible;
  if (hidden) calc.Run("2ndfunction");
  ASSERT_TRUE(Click(calc, button)) << button;
  if (hidden) calc.Run("2ndfunction");
}

void CalcTest::Type(const std::string& keys) {
  for (char c : keys) {
    std::vector<KeyEvent> strokes =
        KeyStrokesFor(c == ' ' ? std::string_view("Space") : std::string_view(&c, 1));
    ASSERT_FALSE(strokes.empty()) << "cannot type " << c;
    for (const KeyEvent& k : strokes) KeyStroke(calc, k);
  }
}

void CalcTest::Key(const std::string& key) {
  std::vector<KeyEvent> strokes = KeyStrokesFor(key);
  ASSERT_FALSE(strokes.empty()) << "unknown key " << key;
  for (const KeyEvent& k : strokes) KeyStroke(calc, k);
}

// Copies just the first Depth() elements of the stack's storage.
std::vector<double> CalcTest::Values() const {
  return std::vector<double>(calc.stack.Values().begin(),
                             calc.stack.Values().begin() + calc.stack.Depth());
}

}  // namespace quorvel::testing
