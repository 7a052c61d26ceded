#include "link/gui/LinkUi.h"

#include "app/gui/DialogService.h"
#include "app/gui/DocumentHistory.h"
#include "app/gui/QtText.h"
#include "editors/LanguageText.h"
#include "editors/gui/FrmEMG.h"
#include "link/RadioBackup.h"
#include "link/RadioCompare.h"
#include "link/driver/SerialPorts.h"
#include "link/gui/FrmPassWord.h"
#include "link/gui/FrmProgress.h"
#include "link/gui/FrmVerify.h"

#include <QAction>
#include <QMdiArea>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <ctime>

namespace korvel::gui {
namespace {

// The per-user settings store, beside the window placement.
QSettings settingsStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KORVEL"),
                     QStringLiteral("KORVEL"));
}
const QString kBackupKey = QStringLiteral("Settings/BackupBeforeWrite");

} // namespace

// What the engine of a side read asks of the user goes to the same windows
// as that of the main link, except what would touch the document: the child
// windows stay open, the read's result is not taken, and "Read Data
// Completed." is not said (the read is only a step).
class LinkUi::SideFrontEnd : public LinkFrontEnd {
public:
    explicit SideFrontEnd(LinkUi& ui) : ui_(ui) {}

    Answer Ask(const link::Ask& q) override {
        if (q.question != link::Question::ReadConfirm || ui_.sideKind_ != SideRead::Backup)
            return ui_.Ask(q);
        // The user is asked about the write, once, after the port check and
        // before anything goes to the radio.
        const Answer a = ui_.Ask(link::Ask{link::Question::WriteConfirm, {Msg::WriteQuestion}});
        ui_.writeConfirmed_ = a == Answer::Ok;
        return a;
    }
    void ShowMessage(const link::ShowMessage& m) override {
        if (m.text.id != Msg::ReadDone) ui_.ShowMessage(m);
    }
    std::optional<std::string> EnterPassword() override { return ui_.EnterPassword(); }
    void PortFailed(const std::string& device, const std::string& reason) override {
        ui_.PortFailed(device, reason);
    }
    void ShowProgress(link::Operation operation) override { ui_.ShowProgress(operation); }
    void SetProgress(int percent) override { ui_.SetProgress(percent); }
    void HideProgress() override { ui_.HideProgress(); }
    void SwitchVersion(const std::string& firmware) override { ui_.SwitchVersion(firmware); }
    void Finished(link::Operation, bool success) override { ui_.sideReadFinished(success); }

private:
    LinkUi& ui_;
};

LinkUi::LinkUi(Session& session, frmMain& main)
    : session_(session), main_(main), sideUi_(std::make_unique<SideFrontEnd>(*this)) {
    driver_ = std::make_unique<LinkDriver>(session_.state, linkOptions(), *this,
                                           [this](std::string* why) { return ResolvePort(why); });
    // Setting > "Back up the radio before writing" is a check mark kept per user.
    if (auto* backup = main_.findChild<QAction*>(QStringLiteral("mnuBackupBeforeWrite"))) {
        backup->setCheckable(true);
        backup->setChecked(BackupBeforeWrite());
        connect(backup, &QAction::toggled, this, [this](bool on) { SetBackupBeforeWrite(on); });
    }
    main_.setLink(this);
}

LinkUi::~LinkUi() {
    main_.setLink(nullptr);
}

link::ModCommOptions LinkUi::linkOptions() const {
    link::ModCommOptions options;
    options.versions = session_.versions;
    const ProgramState& s = session_.state;
    options.languageText = [&s](int number) { return GetLanguageText(s, number); };
    return options;
}

bool LinkUi::Idle() const {
    return driver_->Idle() && !sideRunning_;
}

bool LinkUi::BackupBeforeWrite() const {
    return settingsStore().value(kBackupKey, true).toBool();
}

void LinkUi::SetBackupBeforeWrite(bool on) {
    QSettings store = settingsStore();
    store.setValue(kBackupKey, on);
    store.sync();
    if (auto* backup = main_.findChild<QAction*>(QStringLiteral("mnuBackupBeforeWrite"));
        backup && backup->isChecked() != on)
        backup->setChecked(on);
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

// While a side read runs, the main link takes no command (the port is the
// side read's); the engine itself refuses one while it runs an operation.
void LinkUi::StartRead() {
    if (!sideRunning_) driver_->Start(link::Operation::Read);
}
void LinkUi::StartWrite() {
    if (sideRunning_) return;
    // A write the engine refuses before the port opens (no channel, a text the
    // radio cannot take) needs no backup: the engine says why.
    if (!driver_->Idle() || !BackupBeforeWrite() || link::WriteRefusal(session_.state)) {
        driver_->Start(link::Operation::Write);
        return;
    }
    startSideRead(SideRead::Backup);
}
void LinkUi::ReadRMGDataFromRadio() {
    if (!sideRunning_) driver_->Start(link::Operation::RadioInfo);
}

void LinkUi::StartVerify() {
    if (!Idle()) return;
    if (const auto bad = WhyCannotVerify(session_.state)) {
        showMessage(EncodeErrorMessage(*bad), Icon::Warning);
        emit verifyFinished(false);
        return;
    }
    startSideRead(SideRead::Verify);
}

void LinkUi::startSideRead(SideRead kind) {
    sideKind_ = kind;
    sideRunning_ = true;
    writeConfirmed_ = false;
    sideDriver_.reset();
    sideState_ = std::make_unique<ProgramState>(DetachedReadState(session_.state));
    if (kind == SideRead::Verify)
        verifiedDocument_ = std::make_unique<ProgramState>(session_.state);
    sideDriver_ =
        std::make_unique<LinkDriver>(*sideState_, linkOptions(), *sideUi_,
                                     [this](std::string* why) { return ResolvePort(why); });
    sideDriver_->Start(link::Operation::Read);
}

void LinkUi::sideReadFinished(bool success) {
    // A password typed for the side read is the one the program presents from
    // now on, as after any read (so the write that follows does not ask again).
    session_.state.ProgramPassword = sideState_->ProgramPassword;
    // Out of the side driver's own handling before anything else runs.
    QTimer::singleShot(0, this, [this, success] {
        if (sideKind_ == SideRead::Backup)
            afterBackupRead(success);
        else
            afterVerifyRead(success);
    });
}

void LinkUi::afterBackupRead(bool success) {
    sideRunning_ = false;
    if (!success) {
        // Cancelled at the question: nothing to add. Otherwise the read's own
        // message has said why; this one says what it means for the write.
        if (writeConfirmed_) showMessage({Msg::BackupReadFailed}, Icon::Error);
        emit operationFinished(link::Operation::Write, false);
        return;
    }
    const BackupResult kept =
        SaveRadioBackup(*sideState_, DefaultBackupFolder(), std::time(nullptr));
    if (!kept.ok) {
        showMessage({Msg::BackupNotSaved, {kept.why}}, Icon::Error);
        emit operationFinished(link::Operation::Write, false);
        return;
    }
    lastBackup_ = kept.dataFile;
    main_.statusBar()->showMessage(Q(
        FormatMessage({Msg::BackupSaved, {kept.dataFile.string()}}, session_.state.LanguageIndex)));
    confirmWrite_ = true;
    driver_->Start(link::Operation::Write);
}

void LinkUi::afterVerifyRead(bool success) {
    sideRunning_ = false;
    if (success) {
        FrmVerify window(CompareWithRadio(*verifiedDocument_, *sideState_),
                         session_.state.LanguageIndex, &main_);
        window.exec();
    }
    emit verifyFinished(success);
}

void LinkUi::showMessage(const Message& message, Icon icon) {
    const Language lang = session_.state.LanguageIndex;
    ShowText(&main_, Q(FormatMessage(message, lang)), lang, icon);
}
void LinkUi::ResetBookkeeping() {
    driver_->ResetBookkeeping();
}

Answer LinkUi::Ask(const link::Ask& q) {
    // The backup read before it asked the user about this write.
    if (q.question == link::Question::WriteConfirm && confirmWrite_) {
        confirmWrite_ = false;
        return Answer::Ok;
    }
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
    confirmWrite_ = false;
    emit operationFinished(operation, success);
}

} // namespace korvel::gui
