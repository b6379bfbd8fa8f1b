// Help: the program's help document, opened in the system's viewer.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

class Calc;
class Platform;

// The help document is one HTML file, "quorvel-help.html", which the
// calculator asks for by its help file's name, "quorvel.hlp".  Letter case
// is ignored and a folder in front of the name is dropped, so "Quorvel.hlp"
// and a full path find the one document too.  It is looked for beside the program, then where an
// installed program keeps it (../share/quorvel/).  Answers "" when it is in neither.
std::string HelpDocumentPath(Platform& platform, std::string_view name);

// The Help command (File > Help, F1): opens the document in the viewer
// without waiting for it.  A missing document or a viewer that will not
// start is reported in a message box; the calculator goes on.
void HelpCommand(Calc& calc);

}  // namespace quorvel
