// A program folder of the test's own: the installation files of the build
// copied into <temporary folder>/V300, with the build's Version.ini in the
// folder above, so that start-up and saves never touch the build's folder.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>

class QWidget;

namespace korvel::test {

class TestHome {
public:
    TestHome();
    std::filesystem::path path() const { return (dir_.path() + "/V300").toStdString(); }
    QString file(const QString& relative) const { return dir_.filePath("V300/" + relative); }
    // The folder above the program's folder (Version.ini, other versions).
    QString base(const QString& relative) const { return dir_.filePath(relative); }
    // Writes a text file (folders are made as needed).
    void write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// Points the per-user settings store and data folder (backups) into folders
// of their own; call before the QApplication exists (the test's main does it).
void IsolateUserSettings();

// Runs `act` on the next modal window as soon as it shows (then `act` presses
// its keys or clicks its buttons). Call before the action that opens it.
// With a name, it waits for the modal window of that object name.
void WhenModalShows(std::function<void(QWidget*)> act);
void WhenModalShows(const QString& name, std::function<void(QWidget*)> act);

} // namespace korvel::test
