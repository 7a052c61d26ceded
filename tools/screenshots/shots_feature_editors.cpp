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

#include "ShotSupport.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

using namespace korvel;

namespace {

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

    const auto shot = [&out, &suffix](QWidget& w, const char* name) {
        w.adjustSize();
        w.show();
        return shots::Save(&w, out.filePath(QString::fromLatin1(name) + "-" + suffix + ".png"));
    };
    bool ok = true;
    {
        gui::FrmOptFeatures w(s);
        ok = shot(w, "function-setup") && ok;
    }
    {
        gui::FrmKeyAssignm w(s);
        ok = shot(w, "key-setting") && ok;
    }
    {
        gui::FrmScanInfo w(s, views);
        ok = shot(w, "scan-information") && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return shots::Run(argc, argv, "korvel-shots-feature-editors", [](const QDir& out) {
        const std::filesystem::path home =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
        return shoot(home, Language::English, QStringLiteral("en"), out) &&
               shoot(home, Language::Chinese, QStringLiteral("zh"), out);
    });
}
