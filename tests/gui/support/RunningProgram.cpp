#include "support/RunningProgram.h"

#include <QAction>
#include <QDialog>

namespace korvel::test {

RunningProgram::RunningProgram(const std::string& locale, PortList ports)
    : RunningProgram(locale, std::move(ports), true) {}

RunningProgram::RunningProgram(const std::string& locale, PortList ports, bool startNow)
    : ports_(std::move(ports)), locale_(locale) {
    session_.listPorts = [this] { return ports_; };
    if (startNow) start();
}

void RunningProgram::start() {
    startup_ = std::make_unique<gui::AppStartup>(session_);
    gui::StartupOptions options;
    options.home = home_.path();
    options.localeName = locale_;
    options.splashMilliseconds = 60000; // ended below, as a click on the picture does
    startup_->Main(options);
    startup_->endSplash();
    QVERIFY(startup_->mainWindow()->isVisible());
    // Focus moves only inside the active window.
    startup_->mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(startup_->mainWindow()));
}

QAction* RunningProgram::action(const QString& name) {
    auto* a = main().findChild<QAction*>(name);
    if (!a) QTest::qFail(qPrintable(QStringLiteral("no action ") + name), __FILE__, __LINE__);
    return a;
}

void RunningProgram::trigger(const QString& name) {
    if (QAction* a = action(name)) a->trigger();
}

void WithModalWindow(RunningProgram& p, const QString& menu, const QString& unit,
                     const std::function<void(QWidget*)>& act) {
    bool shown = false;
    WhenModalShows(unit, [&](QWidget* w) {
        shown = true;
        // Closed whatever `act` found, so that a failing check does not leave
        // the window waiting for a click.
        struct Closer {
            QWidget* w;
            ~Closer() {
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
            }
        } closer{w};
        // Focus moves only inside the active window.
        QTRY_VERIFY(w->isActiveWindow());
        act(w);
    });
    p.trigger(menu);
    QVERIFY2(shown, qPrintable(unit));
}

} // namespace korvel::test
