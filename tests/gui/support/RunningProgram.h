// The program started as its entry starts it (start-up steps, splash, main
// window), on a program folder of the test's own, with scripted dialogs and a
// port list the test sets.
#pragma once

#include "app/gui/AppStartup.h"
#include "app/gui/Session.h"
#include "app/gui/frmMain.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

namespace korvel::test {

class RunningProgram {
public:
    // Starts in the locale's language; the splash ends at once.
    explicit RunningProgram(const std::string& locale = "en_US",
                            PortList ports = {{3, "/dev/ttyS2", "serial port"}});
    // Only sets up the folder and the session; start() runs the start-up.
    RunningProgram(const std::string& locale, PortList ports, bool startNow);
    void start();

    gui::frmMain& main() { return *startup_->mainWindow(); }
    gui::LinkUi& link() { return *startup_->link(); }
    gui::Session& session() { return session_; }
    ProgramState& state() { return session_.state; }
    TestHome& home() { return home_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    PortList& ports() { return ports_; }

    // The action of a menu entry or toolbar button by object name.
    QAction* action(const QString& name);
    // Triggers it as a click would.
    void trigger(const QString& name);

private:
    TestHome home_;
    ScriptedDialogs dialogs_;
    PortList ports_;
    std::string locale_;
    gui::Session session_;
    std::unique_ptr<gui::AppStartup> startup_;
};

// Runs the modal window `unit` from the menu entry `menu` and lets `act` work
// it once it is the active window; a window `act` leaves open is then
// rejected. Fails the test when the window does not show.
void WithModalWindow(RunningProgram& p, const QString& menu, const QString& unit,
                     const std::function<void(QWidget*)>& act);

} // namespace korvel::test

// A Qt Test main that isolates the per-user settings store first.
#define KORVEL_GUI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        korvel::test::IsolateUserSettings();                                                       \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
