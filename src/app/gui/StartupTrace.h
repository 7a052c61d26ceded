// Start-up timing for the benchmark: with KORVEL_STARTUP_TRACE=FILE the
// program writes, as monotonic clock readings in nanoseconds, when the splash
// was first painted, when it closed and when the main window was first
// painted, and at exit its peak memory. KORVEL_SPLASH_MS shortens the splash
// and KORVEL_QUIT_WHEN_SHOWN=1 ends the program once the main window is on
// screen. KORVEL_SCREENSHOT=FILE.png saves a picture of the main window once
// it is on screen and then ends the program (for the README). Without these
// variables it does nothing.
#pragma once

#include <QObject>

#include <cstdint>
#include <string>

namespace korvel::gui {

class AppStartup;

class StartupTrace : public QObject {
public:
    StartupTrace();
    void watch(AppStartup& startup);
    int splashMilliseconds() const { return splashMs_; }
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(const char* what);

    std::string file_;
    int splashMs_ = 2000;
    bool quitWhenShown_ = false;
    std::string screenshot_;
    QObject* splash_ = nullptr;
    QObject* main_ = nullptr;
    std::string lines_;
};

} // namespace korvel::gui
