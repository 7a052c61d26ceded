/*
 * Gives each test its own program folder, settings store and backup folder. It also provides a
 * polling hook that works a modal window once it shows.
 */
#include "support/TestHome.h"

#include "support/RadioProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

namespace korvel::test {

TestHome::TestHome() {
    namespace fs = std::filesystem;
    const fs::path from = KORVEL_HOME_DIR;
    const fs::path to = path();
    fs::create_directories(to);
    std::error_code ignore;
    // The error_code overload never throws, so a missing Version.ini or one already there leaves
    // the folder without it rather than failing.
    fs::copy_file(from.parent_path() / "Version.ini", to.parent_path() / "Version.ini", ignore);
    for (const char* item : {"Init", "language", "dec.tbl", "StartE.jpg", "StartC.jpg"}) {
        std::error_code ec;
        // Items are optional; folders such as Init are copied with their whole contents.
        if (fs::exists(from / item, ec))
            fs::copy(from / item, to / item, fs::copy_options::recursive, ec);
    }
}

void TestHome::write(const QString& relative, const QByteArray& content) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // QVERIFY2 returns from this function on failure, so nothing is written.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(p));
    f.write(content);
}

QByteArray TestHome::read(const QString& relative) const {
    QFile f(file(relative));
    // A missing file and an empty one both read back as empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void IsolateUserSettings() {
    // Static so that the folder outlives every test in the process.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    testing::TestDataHome(); // the backups of the program's writes
}

void WhenModalShows(std::function<void(QWidget*)> act) {
    WhenModalShows(QString(), std::move(act));
}

void WhenModalShows(const QString& name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    // Every 10 ms the hook checks for an active modal widget. It keeps checking until one is
    // visible and, when a name is given, has that object name; an empty name matches any. The
    // timer has no parent and deletes itself once it has fired `act`.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, name] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (!name.isEmpty() && w->objectName() != name) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

} // namespace korvel::test
