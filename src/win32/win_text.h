// Our texts are UTF-8; the system's wide calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// False for a text that is not valid UTF-8 (it names no file we could
// have written); `wide` is then empty.
bool Wide(std::string_view text, std::wstring& wide);
// The wide text of `text`, "" for one that is not valid UTF-8.
std::wstring W(std::string_view text);
// UTF-8 of a wide text (an unpaired surrogate becomes U+FFFD).
std::string Utf8(std::wstring_view wide);

}  // namespace quorvel
