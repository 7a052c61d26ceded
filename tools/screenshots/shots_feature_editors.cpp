// Pictures of the Function Setup, Key Setting and Scan Information windows,
// in English and in Chinese, on a new document with a few settings changed,
// for the README.
//
//   korvel-shots-feature-editors OUTPUT_FOLDER
//
// Writes function-setup-{en,zh}.png, key-setting-{en,zh}.png and
// scan-information-{en,zh}.png. The new document comes from the build's
// program folder (bin/ beside this program's folder). Run it on a real
// display or under Xvfb (with a CJK font installed for the Chinese texts).
#include "app/NewDocument.h"
#include "editors/ChannelTable.h"
#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/FrmKeyAssignm.h"
#include "editors/gui/FrmOptFeatures.h"
#include "editors/gui/FrmScanInfo.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

using namespace korvel;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

bool save(QWidget* w, const QString& path) {
    w->adjustSize();
    w->show();
    settle();
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool shoot(const std::filesystem::path& home, Language lang, const QString& suffix,
           const QDir& out) {
    ProgramState s;
    s.HomeDir = home;
    s.LanguageIndex = lang;
    gui::ChannelWindowViews views;
    s.Editor.Views = &views;
    ResetToDefaults(s, StandardResetHooks());
    // A dealer's changes: VOX on, a key for the monitor, scanning with a
    // fixed priority channel.
    s.Config.Options.VoxFunction = 1;
    s.Config.Keys.KeyPf1 = 2;
    s.Config.Keys.KeyPf2Long = 13;
    for (int position : {1, 2, 4})
        AddChannelAt(s, 1, position, "435.12500");
    s.Config.Scan.PriorityMode = 1;
    s.Config.Scan.PriorityChannel[0] = 2;
    s.Config.Scan.RevertChannel = 3;

    bool ok = true;
    {
        gui::FrmOptFeatures w(s);
        ok = save(&w, out.filePath("function-setup-" + suffix + ".png")) && ok;
    }
    {
        gui::FrmKeyAssignm w(s);
        ok = save(&w, out.filePath("key-setting-" + suffix + ".png")) && ok;
    }
    {
        gui::FrmScanInfo w(s, views);
        ok = save(&w, out.filePath("scan-information-" + suffix + ".png")) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel-shots-feature-editors OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 3;
    }
    const std::filesystem::path home =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
    const bool ok = shoot(home, Language::English, QStringLiteral("en"), out) &&
                    shoot(home, Language::Chinese, QStringLiteral("zh"), out);
    return ok ? 0 : 3;
}
