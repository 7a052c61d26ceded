// How the channel value layer shows a message. The core never shows anything
// itself: it names the message, and the front end (a message box in the
// program, a recorder in the tests) decides how it looks.
#pragma once

#include "app/Messages.h"

namespace korvel {

class EditorNotifier {
public:
    virtual ~EditorNotifier() = default;

    // A modal box with an OK button and no title, in the current language:
    //   Msg::OutOfRange            "Frequency is out of range." (warning icon)
    //   Msg::NotIsNumeric          "Not IsNumeric" (no icon)
    //   Msg::PlanAllocationFailed  "无法分配频点！" (no icon)
    virtual void Notify(Msg id) = 0;
};

} // namespace korvel
