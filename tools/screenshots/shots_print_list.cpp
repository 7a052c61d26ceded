// Pictures of the print list, in English and in Chinese, with two sections
// ticked, for the README.
//
//   korvel-shots-print-list OUTPUT_FOLDER
//
// Writes print-list-{en,zh}.png. Run it on a real display or under Xvfb (with
// a CJK font installed for the Chinese texts).
#include "print/gui/FrmPrintList.h"

#include "ShotSupport.h"

#include <QCheckBox>
#include <QDir>

using namespace korvel;

namespace {

bool shoot(Language lang, const QString& suffix, const QDir& out) {
    ProgramState s;
    s.LanguageIndex = lang;
    gui::FrmPrintList w(s, nullptr);
    for (const char* ticked : {"Check1(0)", "Check1(1)"})
        w.findChild<QCheckBox*>(QString::fromLatin1(ticked))->setChecked(true);
    w.adjustSize();
    w.show();
    return shots::Save(&w, out.filePath(QStringLiteral("print-list-") + suffix + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    return shots::Run(argc, argv, "korvel-shots-print-list", [](const QDir& out) {
        return shoot(Language::English, QStringLiteral("en"), out) &&
               shoot(Language::Chinese, QStringLiteral("zh"), out);
    });
}
