// Pictures of the Batch Channel Edit window (both of its frames) and of the
// factory Test Data window, in English and in Chinese, for the README.
//
//   korvel-shots-batch-testdata OUTPUT_FOLDER
//
// Writes batch-values-{en,zh}.png, batch-items-{en,zh}.png and
// test-data-{en,zh}.png. The texts come from the build's program folder
// (bin/ beside this program's folder); the batch item flags are the first
// run's, kept in a folder of its own so the build's BatchFun.ini stays as it
// is. Run it on a real display or under Xvfb (with a CJK font installed for
// the Chinese texts).
#include "app/NewDocument.h"
#include "editors/BatchSettings.h"
#include "editors/gui/FrmCHBatch.h"
#include "testmode/gui/FrmTestData.h"

#include "ShotSupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>

using namespace korvel;

namespace {

// The program's folder for the pictures: the build's texts and templates,
// copied so that nothing is written into the build.
bool copyHome(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    for (const char* item : {"Init", "language", "AreaPlan.ini"})
        if (std::filesystem::exists(from / item, ec))
            std::filesystem::copy(from / item, to / item, std::filesystem::copy_options::recursive,
                                  ec);
    return !ec;
}

bool shoot(const std::filesystem::path& home, Language lang, const QString& suffix,
           const QDir& out) {
    ProgramState s;
    s.HomeDir = home;
    s.LanguageIndex = lang;
    ResetToDefaults(s, StandardResetHooks());
    LoadBatchSettings(s);
    // Factory values as a radio might hold them.
    s.TestModeEnabled = true;
    s.TestData = {0x80, 0xC8, 0x3C, 0x2A0, 0x64, 0x70, 0x28, 0x1E, 0x1F4, 0x55, 0x50, 0x0C};

    const auto save = [&out, &suffix](QWidget& w, const char* name) {
        return shots::Save(&w, out.filePath(QString::fromLatin1(name) + "-" + suffix + ".png"));
    };
    bool ok = true;
    {
        gui::FrmCHBatch w(s, nullptr);
        w.show();
        ok = save(w, "batch-values") && ok;
        w.findChild<QPushButton*>("CommandFun")->click();
        ok = save(w, "batch-items") && ok;
    }
    {
        gui::FrmTestData w(s, nullptr);
        w.show();
        ok = save(w, "test-data") && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return shots::Run(argc, argv, "korvel-shots-batch-testdata", [](const QDir& out) {
        const std::filesystem::path build =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
        QTemporaryDir dir;
        const std::filesystem::path home = dir.path().toStdString();
        if (!dir.isValid() || !copyHome(build, home)) {
            std::fprintf(stderr, "cannot copy the program's folder %s\n", build.c_str());
            return false;
        }
        return shoot(home, Language::English, QStringLiteral("en"), out) &&
               shoot(home, Language::Chinese, QStringLiteral("zh"), out);
    });
}
