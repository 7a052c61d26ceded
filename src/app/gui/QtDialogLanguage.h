// Qt's own dialogs (the file and printer dialogs, the buttons Qt labels
// itself) in the language of the program, from the translations Qt ships.
#pragma once

#include "app/Messages.h"

namespace korvel::gui {

// Chinese loads Qt's Chinese (PRC) translation; English removes it. When the
// system has no such translation (the qt6-translations-l10n package), the
// dialogs stay in English. Returns whether Qt's dialogs now speak `lang`.
bool ShowQtDialogsIn(Language lang);

} // namespace korvel::gui
