// The one way windows ask the user something: message boxes, questions and
// the file dialogs. The program uses the Qt implementation; tests install a
// scripted one that answers from a list and records what was asked.
#pragma once

#include "app/Messages.h"

#include <QString>

#include <optional>

class QWidget;

namespace korvel::gui {

// The same kinds of icon, button set and answer as the core's messages.
using korvel::Answer;
using korvel::Buttons;
using korvel::Icon;

struct MessageRequest {
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString title; // empty: the program's title
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows the message modally and returns the button chosen (closing the
    // box counts as Cancel, or No for Yes/No, or Ok for a box with OK only).
    virtual Answer message(QWidget* parent, const MessageRequest& request, Language lang) = 0;
    // The chosen path, or nothing when the dialog was cancelled. The open
    // dialog starts in `folder` (empty: wherever the toolkit starts); the save
    // dialog in the folder of `preset`, proposing its name.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& filter,
                                                const QString& folder = {}) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& preset,
                                                const QString& filter) = 0;
};

// The service in use; the Qt one unless a test has installed another.
DialogService& Dialogs();
// Installs a service (nullptr: back to the Qt one). The caller keeps ownership.
void SetDialogs(DialogService* service);

// Shorthands for a message of the table, in the current language.
Answer ShowMessage(QWidget* parent, Msg id, Language lang, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok);
Answer ShowText(QWidget* parent, const QString& text, Language lang, Icon icon = Icon::None,
                Buttons buttons = Buttons::Ok, const QString& title = {});

class QtDialogService : public DialogService {
public:
    Answer message(QWidget* parent, const MessageRequest& request, Language lang) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& filter,
                                        const QString& folder = {}) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& preset,
                                        const QString& filter) override;
};

} // namespace korvel::gui
