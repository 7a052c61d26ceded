// The program's start (Main): the start-up steps in their fixed order with the
// splash window, then the main window. Tests run it on a folder of their own.
#pragma once

#include "app/gui/Session.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>

namespace korvel::gui {

class frmMain;
class frmSplash;
class LinkUi;
class MessageNotifier;

struct StartupOptions {
    std::filesystem::path home;    // the program's folder
    std::string localeName;        // the user's locale ("zh_CN", "en_US" …)
    int splashMilliseconds = 2000; // how long the splash shows unless clicked
};

class AppStartup : public QObject {
    Q_OBJECT
public:
    explicit AppStartup(Session& session);
    ~AppStartup() override;

    // Runs the start-up steps; returns once the main window exists (it shows
    // when the splash ends).
    void Main(const StartupOptions& options);

    frmMain* mainWindow() const { return main_.get(); }
    LinkUi* link() const { return link_.get(); }
    frmSplash* splash() const;
    // Ends the splash at once (as a click on the picture does).
    void endSplash();

signals:
    // The splash window exists and is about to be shown.
    void splashCreated();
    // The splash has closed; the main window loads and shows next.
    void splashClosed();
    void mainShown();

private:
    void showMain();

    Session& session_;
    std::unique_ptr<MessageNotifier> notifier_;
    std::unique_ptr<frmMain> main_;
    // Declared after the main window, so it goes first: it unhooks itself
    // from a main window that still exists.
    std::unique_ptr<LinkUi> link_;
    QPointer<frmSplash> splash_;
    bool showWhenCreated_ = false; // the splash ended before the main window existed
};

// The user's locale on this system, as a name such as "zh_CN".
std::string SystemLocaleName();

} // namespace korvel::gui
