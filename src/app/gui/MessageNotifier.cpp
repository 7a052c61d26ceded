#include "app/gui/MessageNotifier.h"

#include "app/gui/DialogService.h"

namespace korvel::gui {

void MessageNotifier::Notify(Msg id) {
    const Icon icon = id == Msg::OutOfRange ? Icon::Warning : Icon::None;
    // No title of its own: the program's.
    ShowMessage(parent_, id, state_.LanguageIndex, icon, Buttons::Ok);
}

} // namespace korvel::gui
