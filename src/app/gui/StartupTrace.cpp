/*
 * Collects start-up timestamps in memory and writes them to the trace file only at finish. The
 * constructor reads the environment and records the first mark; watch must then be given the
 * startup object, whose signals attach paint filters to the splash and the main window, each
 * removed after it records the first paint; finish appends the peak memory and overwrites the
 * file.
 */
#include "app/gui/StartupTrace.h"

#include "app/gui/AppStartup.h"
#include "app/gui/frmMain.h"
#include "app/gui/frmSplash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace korvel::gui {
namespace {

std::int64_t monotonicNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::string peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
    return "?";
}

} // namespace

StartupTrace::StartupTrace() {
    if (const char* f = std::getenv("KORVEL_STARTUP_TRACE"); f && *f) file_ = f;
    // A non-numeric value gives zero milliseconds.
    if (const char* ms = std::getenv("KORVEL_SPLASH_MS"); ms && *ms) splashMs_ = std::atoi(ms);
    if (const char* shot = std::getenv("KORVEL_SCREENSHOT"); shot && *shot) screenshot_ = shot;
    if (const char* q = std::getenv("KORVEL_QUIT_WHEN_SHOWN"); q && *q == '1')
        quitWhenShown_ = true;
    if (!file_.empty()) record("main");
}

void StartupTrace::watch(AppStartup& startup) {
    // The screenshot is armed even without a trace file.
    if (!screenshot_.empty()) {
        connect(&startup, &AppStartup::mainShown, this, [this, &startup] {
            // Once everything has been laid out and painted.
            QTimer::singleShot(500, this, [this, &startup] {
                startup.mainWindow()->grab().save(QString::fromStdString(screenshot_));
                QCoreApplication::quit();
            });
        });
    }
    if (file_.empty()) return;
    connect(&startup, &AppStartup::splashCreated, this, [this, &startup] {
        splash_ = startup.splash();
        if (splash_) splash_->installEventFilter(this);
    });
    connect(&startup, &AppStartup::splashClosed, this, [this] { record("splash-closed"); });
    connect(&startup, &AppStartup::mainShown, this, [this, &startup] {
        main_ = startup.mainWindow();
        if (main_) main_->installEventFilter(this);
    });
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (watched == splash_) {
            record("splash-painted");
            splash_->removeEventFilter(this);
            splash_ = nullptr;
        } else if (watched == main_) {
            record("main-painted");
            main_->removeEventFilter(this);
            main_ = nullptr;
            // Quitting waits for the event loop, so the paint being filtered finishes first.
            if (quitWhenShown_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
    // Never consumes an event, so every window still paints.
    return false;
}

void StartupTrace::record(const char* what) {
    // Each mark is one line: name, space, nanoseconds.
    lines_ += std::string(what) + " " + std::to_string(monotonicNanoseconds()) + "\n";
}

void StartupTrace::finish() {
    if (file_.empty()) return;
    lines_ += "peak-kb" + peakMemoryKb() + "\n";
    // Truncates, so each run replaces the previous trace.
    std::ofstream out(file_, std::ios::trunc);
    out << lines_;
}

} // namespace korvel::gui
