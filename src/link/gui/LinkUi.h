// The radio link in the GUI: the read, write and radio-information commands of
// the main window run the link engine through the serial driver, and the
// engine's questions, messages and windows come back here.
#pragma once

#include "app/gui/Session.h"
#include "app/gui/frmMain.h"
#include "link/driver/LinkDriver.h"

#include <QObject>
#include <QPointer>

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

    // The device of the configured port, or empty with `why` set.
    std::string ResolvePort(std::string* why) const;

    bool Idle() const { return driver_->Idle(); }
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

private:
    Session& session_;
    frmMain& main_;
    std::unique_ptr<LinkDriver> driver_;
    QPointer<FrmProgress> progress_;
    // The device this user may not open, said below "Cannot Open
    // Communication Port." with the way to fix it.
    std::string deniedDevice_;
};

} // namespace korvel::gui
