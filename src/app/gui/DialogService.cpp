/*
 * Routes every message box and file dialog through one replaceable DialogService. Dialogs()
 * returns the installed service, or the built-in Qt one when none is set, so tests can swap in
 * their own with SetDialogs. The Qt message box builds its buttons from the Buttons choice in the
 * program's language and turns the clicked button into an Answer.
 */
#include "app/gui/DialogService.h"

#include "app/LanguageTables.h"
#include "app/gui/QtText.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace korvel::gui {
namespace {

QtDialogService& qtService() {
    static QtDialogService service;
    return service;
}
// Null means the Qt service is used; SetDialogs(nullptr) restores it.
DialogService* installed = nullptr;

constexpr TextItem kYesCaption{"&Yes", "是(&Y)"};
constexpr TextItem kNoCaption{"&No", "否(&N)"};

// Icon::None, like any value not listed, maps to NoIcon.
QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

DialogService& Dialogs() {
    return installed ? *installed : qtService();
}
void SetDialogs(DialogService* service) {
    installed = service;
}

Answer ShowMessage(QWidget* parent, Msg id, Language lang, Icon icon, Buttons buttons) {
    return Dialogs().message(parent, {Q(MessageText(id, lang)), icon, buttons, {}}, lang);
}

Answer ShowText(QWidget* parent, const QString& text, Language lang, Icon icon, Buttons buttons,
                const QString& title) {
    return Dialogs().message(parent, {text, icon, buttons, title}, lang);
}

Answer QtDialogService::message(QWidget* parent, const MessageRequest& r, Language lang) {
    // An empty title falls back to "KORVEL", and "\r\n" line breaks in the text become "\n".
    QMessageBox box(qtIcon(r.icon), r.title.isEmpty() ? QStringLiteral("KORVEL") : r.title,
                    QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, parent);
    auto add = [&](const TextItem& caption, QMessageBox::ButtonRole role) {
        return box.addButton(Q(caption(lang)), role);
    };
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    switch (r.buttons) {
    case Buttons::Ok:
        ok = add(kOkCaption, QMessageBox::AcceptRole);
        break;
    case Buttons::OkCancel:
        ok = add(kOkCaption, QMessageBox::AcceptRole);
        cancel = add(kCancelCaption, QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = add(kYesCaption, QMessageBox::YesRole);
        no = add(kNoCaption, QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = add(kYesCaption, QMessageBox::YesRole);
        no = add(kNoCaption, QMessageBox::NoRole);
        cancel = add(kCancelCaption, QMessageBox::RejectRole);
        break;
    }
    // Escape picks Cancel when there is one, else No; an Ok-only box gets no escape button.
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    box.exec();
    const auto* clicked = box.clickedButton();
    // When no listed button was clicked, for example when the box is closed from its title bar, an
    // Ok box still answers Ok, YesNo answers No, and OkCancel or YesNoCancel answers Cancel.
    if (clicked && clicked == ok) return Answer::Ok;
    if (clicked && clicked == yes) return Answer::Yes;
    if (clicked && clicked == no) return Answer::No;
    if (r.buttons == Buttons::Ok) return Answer::Ok;
    if (r.buttons == Buttons::YesNo) return Answer::No;
    return Answer::Cancel;
}

std::optional<QString> QtDialogService::openFileName(QWidget* parent, const QString& filter,
                                                     const QString& folder) {
    // An empty path means the user cancelled, which is reported as nullopt.
    const QString path = QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogService::saveFileName(QWidget* parent, const QString& preset,
                                                     const QString& filter) {
    // The preset is passed as the dialog's starting path or name; an empty result again means
    // cancelled.
    const QString path = QFileDialog::getSaveFileName(parent, QString(), preset, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

} // namespace korvel::gui
