// The KORVEL programming tool.
#include "app/ProgramFolder.h"
#include "app/gui/AppStartup.h"
#include "app/gui/StartupTrace.h"
#include "app/gui/frmMain.h"
#include "link/driver/SerialPorts.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    korvel::gui::StartupTrace trace;
    const auto homeOption = korvel::TakeHomeOption(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVEL"));
    QApplication::setOrganizationName(QStringLiteral("KORVEL"));
    // Qt has set the C library to the user's locale; number texts of this
    // process are read and written with "." all the same. The user's own
    // setting is left alone.
    std::setlocale(LC_NUMERIC, "C");

    korvel::gui::Session session;
    const auto home = korvel::ResolveProgramFolder(homeOption);
    session.listPorts = [home] { return korvel::ListPortsPresent(home); };
    korvel::gui::AppStartup startup(session);
    trace.watch(startup);
    korvel::gui::StartupOptions options;
    options.home = home;
    options.localeName = korvel::gui::SystemLocaleName();
    options.splashMilliseconds = trace.splashMilliseconds();
    startup.Main(options);
    const int code = app.exec();
    trace.finish();
    return code;
}
