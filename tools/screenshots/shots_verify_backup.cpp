// Pictures of Program > Verify and of the Setting menu with its check item
// "Back up the radio before writing", in English and in Chinese, for the
// README.
//
//   korvel-shots-verify-backup OUTPUT_FOLDER
//
// Writes verify-differs-{en,zh}.png (a radio that another program changed in
// a few fields), verify-same-{en,zh}.png (a radio that holds what the file
// says) and menu-setting-{en,zh}.png (the main window's Setting menu, open).
// The main window runs on a copy of the build's program folder with a
// settings store of its own, so nothing is written into the build or the
// user's settings. Run it on a real display or under Xvfb (with a CJK font
// installed for the Chinese texts).
#include "app/NewDocument.h"
#include "app/gui/AppStartup.h"
#include "app/gui/frmMain.h"
#include "link/RadioCompare.h"
#include "link/gui/FrmVerify.h"
#include "model/ModCodec.h"

#include "ShotSupport.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// What Verify finds in a radio in which another program changed channel 2's
// receive frequency, the squelch level, the key beep and the first message
// line: the radio's side is what a read decodes from its memory, with the
// identification the radio gave.
std::vector<FieldDifference> changedRadio(const ProgramState& file) {
    ProgramState radio = file;
    radio.Ident.ModelCode = file.CurrentModel;
    radio.Ident.BandCode = file.Config.Model.BandCode;
    radio.Config.channel(2).RxFreq.set("437250");
    radio.Config.Options.SquelchLevel =
        static_cast<i16>((file.Config.Options.SquelchLevel + 3) % 10);
    radio.Config.Options.Beep = static_cast<i16>(file.Config.Options.Beep == 0 ? 1 : 0);
    radio.Config.EmbeddedMessage1.set("DEPOT NORTH");
    if (EncodeConfig(radio)) return {};
    DecodeConfig(radio);
    return CompareWithRadio(file, radio);
}

bool shootVerify(const fs::path& home, Language lang, const QString& suffix, const QDir& out) {
    ProgramState file;
    file.HomeDir = home;
    file.LanguageIndex = lang;
    NewDocumentForBand(file, 2);
    const std::vector<FieldDifference> differences = changedRadio(file);
    if (differences.empty()) {
        std::fprintf(stderr, "the changed radio shows no differences\n");
        return false;
    }
    bool ok = true;
    for (const auto& [name, shown] : {std::pair{"verify-differs", differences},
                                      std::pair{"verify-same", decltype(differences){}}}) {
        gui::FrmVerify w(shown, lang, nullptr);
        w.show();
        ok = shots::Save(&w, out.filePath(QString::fromLatin1(name) + "-" + suffix + ".png")) && ok;
    }
    return ok;
}

// The program's folder for the main window: the build's installation files,
// copied into <dir>/V300 with Version.ini above it, as an installed program
// has them.
bool copyHome(const fs::path& build, const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir / "V300", ec);
    fs::copy_file(build.parent_path() / "Version.ini", dir / "Version.ini", ec);
    for (const char* item :
         {"Init", "language", "AreaPlan.ini", "dec.tbl", "StartE.jpg", "StartC.jpg"})
        if (fs::exists(build / item))
            fs::copy(build / item, dir / "V300" / item, fs::copy_options::recursive, ec);
    return !ec;
}

// The main window with its Setting menu dropped down: the part of the screen
// from the window's corner to the menu's far side, so that the menu bar shows
// beside the open menu.
bool shootMenu(const fs::path& build, const char* locale, const QString& suffix, const QDir& out) {
    QTemporaryDir dir;
    if (!dir.isValid() || !copyHome(build, dir.path().toStdString())) {
        std::fprintf(stderr, "cannot copy the program's folder %s\n", build.c_str());
        return false;
    }
    gui::Session session;
    gui::AppStartup startup(session);
    gui::StartupOptions options;
    options.home = fs::path(dir.path().toStdString()) / "V300";
    options.localeName = locale;
    options.splashMilliseconds = 60000; // ended below, as a click on the picture does
    startup.Main(options);
    startup.endSplash();
    gui::frmMain* main = startup.mainWindow();
    auto* menu = main ? main->findChild<QMenu*>(QStringLiteral("mnuSet")) : nullptr;
    if (!menu) {
        std::fprintf(stderr, "the main window has no Setting menu\n");
        return false;
    }
    main->activateWindow();
    shots::Settle();
    main->menuBar()->setActiveAction(menu->menuAction());
    shots::Settle();
    // Wide enough for the whole menu bar and the open menu, down to just below the menu.
    QMenuBar* bar = main->menuBar();
    int right = menu->geometry().right();
    for (QAction* a : bar->actions())
        if (a->isVisible())
            right = std::max(right, bar->mapToGlobal(bar->actionGeometry(a).topRight()).x());
    const QRect window = main->frameGeometry();
    const QRect area(window.topLeft(),
                     QPoint(std::min(window.right(), right + 16),
                            std::min(window.bottom(), menu->geometry().bottom() + 16)));
    const QString path = out.filePath(QStringLiteral("menu-setting-") + suffix + ".png");
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    menu->hide();
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The check item's state and the window placement come from the per-user
    // settings store: one of this run's own, which starts with the defaults.
    QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    return shots::Run(argc, argv, "korvel-shots-verify-backup", [](const QDir& out) {
        const fs::path build =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
        return shootVerify(build, Language::English, QStringLiteral("en"), out) &&
               shootVerify(build, Language::Chinese, QStringLiteral("zh"), out) &&
               shootMenu(build, "en_US", QStringLiteral("en"), out) &&
               shootMenu(build, "zh_CN", QStringLiteral("zh"), out);
    });
}
