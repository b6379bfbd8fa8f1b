/*
 * Finds the help document on disk and hands it to the system's viewer. HelpCommand asks
 * HelpDocumentPath for the file, which reduces the name to a bare file name and tries two folders;
 * an empty answer or a failed start ends in a message box.
 */
#include "shell/help.h"

#include <algorithm>
#include <cctype>

#include "core/calc.h"
#include "core/stack_store.h"
#include "platform/platform.h"

namespace quorvel {

namespace {

constexpr const char* kHelpDocument = "quorvel-help.html";

std::string DocumentName(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string lower(name);
  // The lambda takes unsigned char because tolower is undefined for negative values.
  // "help/Quorvel.HLP" arrives here as "Quorvel.HLP" and becomes "quorvel.hlp", which maps to the
  // HTML file.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "quorvel.hlp" ? kHelpDocument : lower;
}

void HelpFailure(Calc& calc, const std::string& text) {
  ShowBox(calc, text, MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

std::string HelpDocumentPath(Platform& p, std::string_view name) {
  const std::string file = DocumentName(name);
  const std::string folder = p.ProgramFolder();
  const std::string candidates[] = {
      p.JoinPath(folder, file),
      p.JoinPath(p.JoinPath(p.JoinPath(p.JoinPath(folder, ".."), "share"), "quorvel"), file),
  };
  // The first hit wins, so a copy beside the program hides the installed one.
  for (const std::string& path : candidates)
    if (p.FileExists(path)) return path;
  return "";
}

void HelpCommand(Calc& calc) {
  Platform& p = calc.platform;
  const std::string path = HelpDocumentPath(p, "quorvel.hlp");
  if (path.empty()) {
    HelpFailure(
        calc, "Help Error: Cannot Find Help File: " + p.JoinPath(p.ProgramFolder(), kHelpDocument));
    return;
  }
  const std::string viewer = p.HelpViewer();
  if (!p.StartProgram({viewer, path}))
    HelpFailure(calc, "Help Error: Cannot Start the Help Viewer: " + viewer);
}

}  // namespace quorvel
