#include "link/driver/QtProcessStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace korvel {

bool QtProcessStarter::start(const std::filesystem::path& program, std::string& why) {
    const QString path = QString::fromStdString(program.string());
    if (!QFileInfo(path).isExecutable()) {
        why = "it is not an executable program";
        return false;
    }
    // No arguments and no shell: the path is passed to the system as it is.
    if (!QProcess::startDetached(path, {}, QFileInfo(path).absolutePath())) {
        why = "the system refused to start it";
        return false;
    }
    return true;
}

} // namespace korvel
