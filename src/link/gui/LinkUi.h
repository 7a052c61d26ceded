// The radio link in the GUI: the read, write and radio-information commands of
// the main window run the link engine through the serial driver, and the
// engine's questions, messages and windows come back here.
//
// Two commands run a read that leaves the open document alone, on a copy of
// it and a driver of their own: the backup read that starts every write (while
// Setting > "Back up the radio before writing" is ticked), whose result is
// kept in the backups folder before the write goes on, and Program > Verify,
// whose result is compared with the document and listed in FrmVerify.
#pragma once

#include "app/gui/Session.h"
#include "app/gui/frmMain.h"
#include "link/driver/LinkDriver.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>

namespace korvel::gui {

class FrmProgress;

class LinkUi : public QObject, public LinkFrontEnd, public LinkCommands {
    Q_OBJECT
public:
    // Hooks itself into `main` until it goes; `main` must outlive it (the
    // start-up owns both and ends the link first).
    LinkUi(Session& session, frmMain& main);
    ~LinkUi() override;

    // The main window's commands.
    void StartRead() override;
    void StartWrite() override;
    void ReadRMGDataFromRadio() override;
    void ResetBookkeeping() override;
    void StartVerify() override;

    // Setting > "Back up the radio before writing", kept in the per-user
    // settings store (on unless the user turned it off).
    bool BackupBeforeWrite() const;
    void SetBackupBeforeWrite(bool on);
    // The data file of the last backup this run made (empty: none yet).
    const std::filesystem::path& lastBackup() const { return lastBackup_; }

    // The device of the configured port, or empty with `why` set.
    std::string ResolvePort(std::string* why) const;

    bool Idle() const;
    FrmProgress* progressWindow() const;
    LinkDriver& driver() { return *driver_; }

    // What the engine asks of the front end.
    Answer Ask(const link::Ask& question) override;
    void ShowMessage(const link::ShowMessage& message) override;
    std::optional<std::string> EnterPassword() override;
    void PortFailed(const std::string& device, const std::string& reason) override;
    void ShowProgress(link::Operation operation) override;
    void SetProgress(int percent) override;
    void HideProgress() override;
    void CloseChildWindows() override;
    void CommitPendingEdits() override;
    void DocumentReplaced() override;
    void ShowRadioInfo() override;
    void SwitchVersion(const std::string& firmware) override;
    void Finished(link::Operation operation, bool success) override;

signals:
    // Every operation ends here once (tests wait for it).
    void operationFinished(korvel::link::Operation operation, bool success);
    // The progress window has been set to a percentage.
    void progressShown(int percent);
    // Program > Verify has ended (its window closed); false when the radio
    // could not be read.
    void verifyFinished(bool success);

private:
    enum class SideRead { Backup, Verify };
    class SideFrontEnd;
    friend class SideFrontEnd;
    link::ModCommOptions linkOptions() const;
    void startSideRead(SideRead kind);
    void sideReadFinished(bool success);
    void afterBackupRead(bool success);
    void afterVerifyRead(bool success);
    void showMessage(const Message& message, Icon icon);

    Session& session_;
    frmMain& main_;
    std::unique_ptr<LinkDriver> driver_;
    QPointer<FrmProgress> progress_;
    // The device this user may not open, said below "Cannot Open
    // Communication Port." with the way to fix it.
    std::string deniedDevice_;

    // The read beside the document (backup or verify) and what it works on.
    std::unique_ptr<SideFrontEnd> sideUi_;
    std::unique_ptr<ProgramState> sideState_;
    std::unique_ptr<ProgramState> verifiedDocument_; // the document as Verify started
    std::unique_ptr<LinkDriver> sideDriver_;
    SideRead sideKind_ = SideRead::Backup;
    bool sideRunning_ = false;    // from the start of a side read to the end of what follows it
    bool writeConfirmed_ = false; // the write question was answered at the backup read
    bool confirmWrite_ = false;   // the write that follows answers its question itself
    std::filesystem::path lastBackup_;
};

} // namespace korvel::gui
