#include "link/gui/LinkUi.h"

#include "app/gui/DialogService.h"
#include "app/gui/DocumentHistory.h"
#include "app/gui/QtText.h"
#include "editors/LanguageText.h"
#include "editors/gui/FrmEMG.h"
#include "link/driver/SerialPorts.h"
#include "link/gui/FrmPassWord.h"
#include "link/gui/FrmProgress.h"

#include <QMdiArea>

namespace korvel::gui {

LinkUi::LinkUi(Session& session, frmMain& main) : session_(session), main_(main) {
    link::ModCommOptions options;
    options.versions = session_.versions;
    ProgramState& s = session_.state;
    options.languageText = [&s](int number) { return GetLanguageText(s, number); };
    driver_ = std::make_unique<LinkDriver>(s, std::move(options), *this,
                                           [this](std::string* why) { return ResolvePort(why); });
    main_.setLink(this);
}

LinkUi::~LinkUi() {
    main_.setLink(nullptr);
}

FrmProgress* LinkUi::progressWindow() const {
    return progress_.data();
}

std::string LinkUi::ResolvePort(std::string* why) const {
    if (session_.comPort == 0) {
        if (why) *why = "no port is set";
        return {};
    }
    for (const SerialPortEntry& p : session_.portsPresent())
        if (p.Number == session_.comPort) return p.Device;
    if (why) *why = ComName(session_.comPort) + " is not present on this machine";
    return {};
}

void LinkUi::StartRead() {
    driver_->Start(link::Operation::Read);
}
void LinkUi::StartWrite() {
    driver_->Start(link::Operation::Write);
}
void LinkUi::ReadRMGDataFromRadio() {
    driver_->Start(link::Operation::RadioInfo);
}
void LinkUi::ResetBookkeeping() {
    driver_->ResetBookkeeping();
}

Answer LinkUi::Ask(const link::Ask& q) {
    const Language lang = session_.state.LanguageIndex;
    QWidget* parent = progress_ ? static_cast<QWidget*>(progress_.data()) : &main_;
    return ShowText(parent, Q(FormatMessage(q.text, lang)), lang, q.icon, q.buttons);
}

void LinkUi::ShowMessage(const link::ShowMessage& m) {
    const Language lang = session_.state.LanguageIndex;
    QWidget* parent = progress_ ? static_cast<QWidget*>(progress_.data()) : &main_;
    std::string text = FormatMessage(m.text, lang);
    if (m.text.id == Msg::PortError && !deniedDevice_.empty())
        text += "\r\n" + FormatMessage({Msg::PortNoPermission, {deniedDevice_}}, lang);
    deniedDevice_.clear();
    ShowText(parent, Q(text), lang, m.icon, Buttons::Ok);
}

void LinkUi::PortFailed(const std::string& device, const std::string& reason) {
    deniedDevice_ = reason == kPortNoPermission ? device : std::string();
}

std::optional<std::string> LinkUi::EnterPassword() {
    std::string password = session_.state.ProgramPassword;
    QWidget* parent = progress_ ? static_cast<QWidget*>(progress_.data()) : &main_;
    FrmPassWord window(password, static_cast<int>(session_.state.LanguageIndex), parent);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return password;
}

void LinkUi::ShowProgress(link::Operation operation) {
    if (progress_) progress_->deleteLater();
    progress_ =
        new FrmProgress(operation == link::Operation::Write, session_.state.LanguageIndex, &main_);
    // Modal for the user, but shown without a nested loop: the link keeps running.
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->show();
}

void LinkUi::SetProgress(int percent) {
    if (progress_ && progress_->isVisible()) {
        progress_->SetProgress(percent);
        emit progressShown(percent);
    }
}

void LinkUi::HideProgress() {
    if (!progress_) return;
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
}

void LinkUi::CloseChildWindows() {
    // The windows stay while a read runs (the progress window keeps the user
    // out of them): a read that fails or never starts leaves the document and
    // its windows as they were, and one that succeeds replaces them in
    // DocumentReplaced.
}
void LinkUi::CommitPendingEdits() {
    main_.CommitPendingEdits();
}

void LinkUi::DocumentReplaced() {
    // The caption shows the model and band just read, and the untitled new.dat.
    main_.CloseCurAllWindows();
    main_.history().Restart(); // what the radio holds starts a history of its own
    main_.Change_Language();
    main_.ShowChannelGrid();
}

void LinkUi::ShowRadioInfo() {
    FrmEMG window(session_.state, &main_);
    window.exec();
}

void LinkUi::SwitchVersion(const std::string& firmware) {
    main_.SwitchVersion(firmware);
}

void LinkUi::Finished(link::Operation operation, bool success) {
    emit operationFinished(operation, success);
}

} // namespace korvel::gui
