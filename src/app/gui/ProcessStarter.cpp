/*
 * Starts a program file detached after checking that it exists and is executable, reporting the
 * first failed check in why.
 */
#include "app/gui/ProcessStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace korvel::gui {

bool QtProcessStarter::start(const std::filesystem::path& program, std::string& why) {
    const QString path = QString::fromStdString(program.string());
    const QFileInfo file(path);
    if (!file.exists()) {
        why = "no such file";
        return false;
    }
    if (!file.isExecutable()) {
        why = "it is not executable";
        return false;
    }
    // No arguments; the working folder is the program's own folder.
    if (!QProcess::startDetached(path, {}, file.absolutePath())) {
        why = "the system refused to start it";
        return false;
    }
    return true;
}

} // namespace korvel::gui
