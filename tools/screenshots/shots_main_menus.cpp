// Pictures of the main window's File and Edit menus (recent files, channels as
// CSV, undo and redo) and of the channel grid's right-click menu, in English
// and in Chinese, for the README.
//
//   korvel-shots-main-menus OUTPUT_FOLDER
//
// Writes menu-file-LANG.png, menu-edit-LANG.png, menu-grid-LANG.png and
// embedded-message-LANG.png. The
// program runs on a copy of the build's program folder with a settings folder
// of its own, so the recent-files list of the user is left alone.
#include "app/NewDocument.h"
#include "app/gui/AppStartup.h"
#include "app/gui/Session.h"
#include "app/gui/frmMain.h"
#include "model/ModFreFile.h"

#include "ShotSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// The screen as shown, popups included, cut to the main window and the menu.
bool SaveScreen(QWidget& main, QWidget* popup, const QString& path) {
    shots::Settle();
    QRect area = main.frameGeometry();
    if (popup) area = area.united(popup->geometry());
    const QPixmap screen = main.screen()->grabWindow(0);
    if (!screen.copy(area).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool ShowMenu(gui::frmMain& main, const QString& name, const QString& path) {
    auto* menu = main.findChild<QMenu*>(name);
    if (!menu) return false;
    QMenuBar* bar = main.menuBar();
    const QRect at = bar->actionGeometry(menu->menuAction());
    menu->popup(bar->mapToGlobal(at.bottomLeft()));
    const bool ok = SaveScreen(main, menu, path);
    menu->hide();
    return ok;
}

// A file the program at `home` made.
fs::path MakeFile(const fs::path& home, const fs::path& folder, const char* name,
                  const char* message) {
    ProgramState s;
    s.HomeDir = home;
    NewDocumentForBand(s, 2);
    s.Config.EmbeddedMessage1.set(message, true);
    s.DocumentPath = (folder / name).string();
    Save(s);
    return s.DocumentPath;
}

bool Shoot(const fs::path& build, const QString& suffix, const char* locale, const QDir& out) {
    QTemporaryDir work;
    const fs::path home = fs::path(work.path().toStdString()) / "program";
    fs::copy(build, home, fs::copy_options::recursive);
    // The version table sits in the folder above the program's.
    fs::copy_file(build.parent_path() / "Version.ini", home.parent_path() / "Version.ini");
    const fs::path documents = fs::path(work.path().toStdString()) / "radios";
    fs::create_directories(documents);
    // Qt reads the settings folder from the environment when it is first asked.
    qputenv("XDG_CONFIG_HOME", (work.path() + QStringLiteral("/config")).toLocal8Bit());

    gui::Session session;
    gui::AppStartup startup(session);
    gui::StartupOptions options;
    options.home = home;
    options.localeName = locale;
    options.splashMilliseconds = 60000;
    startup.Main(options);
    startup.endSplash();
    gui::frmMain& main = *startup.mainWindow();
    main.resize(900, 620);
    main.OpenFile(QString::fromStdString(MakeFile(home, documents, "depot.dat", "DEPOT").string()));
    main.OpenFile(QString::fromStdString(
        MakeFile(home, documents, "site-3.dat", "SITE 3 REPEATER - CHANNELS 1..16").string()));
    shots::Settle();

    bool ok =
        ShowMenu(main, QStringLiteral("mnuFile"), out.filePath("menu-file-" + suffix + ".png"));

    // The grid's right-click menu over channel 1; it runs a loop of its own,
    // so it is grabbed and closed from a timer.
    auto* grid = main.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    if (!grid) return false;
    QTimer::singleShot(300, &main, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ok = SaveScreen(main, menu, out.filePath("menu-grid-" + suffix + ".png")) && ok;
        if (menu) menu->close();
    });
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    emit grid->customContextMenuRequested(cell.center());

    // Channel 1 cut: one step to undo.
    for (QAction* a : grid->actions())
        if (a->shortcut() == QKeySequence::Cut) a->trigger();
    // The keys let go: where the history looks for a change.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid, &release);
    shots::Settle();
    ok = ShowMenu(main, QStringLiteral("mnuEdit"), out.filePath("menu-edit-" + suffix + ".png")) &&
         ok;
    // The message window shows its whole 32-character lines.
    if (auto* open = main.findChild<QAction*>(QStringLiteral("mnuEmbeddedMsg"))) open->trigger();
    if (auto* message = main.findChild<QWidget*>(QStringLiteral("FrmEmbMsg")))
        ok = shots::Save(message, out.filePath("embedded-message-" + suffix + ".png")) && ok;
    else
        ok = false;

    // Undone, so that closing has no unsaved change to ask about.
    if (auto* undo = main.findChild<QAction*>(QStringLiteral("mnuUndo"))) undo->trigger();
    main.close();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return shots::Run(argc, argv, "korvel-shots-main-menus", [](const QDir& out) {
        const fs::path build =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
        return Shoot(build, QStringLiteral("en"), "en_US", out) &&
               Shoot(build, QStringLiteral("zh"), "zh_CN", out);
    });
}
