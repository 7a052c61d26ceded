// Pictures of the DTMF window (its three tabs) and the FleetSync window (its
// two tabs), in English and in Chinese, on a new document with a dealer's
// settings, for the README.
//
//   korvel-shots-dtmf-fleetsync OUTPUT_FOLDER
//
// Writes dtmf-encode-{en,zh}.png, dtmf-decode-{en,zh}.png,
// dtmf-autodial-{en,zh}.png, fleetsync-{en,zh}.png and fleet-list-{en,zh}.png.
// The new document comes from the build's program folder (bin/ beside this
// program's folder). Run it on a real display or under Xvfb (with a CJK font
// installed for the Chinese texts).
#include "app/NewDocument.h"
#include "editors/DtmfForm.h"
#include "editors/FleetSyncForm.h"
#include "editors/gui/FrmDTMF.h"
#include "editors/gui/FrmFleetSync.h"

#include "ShotSupport.h"

#include <QTabWidget>

using namespace korvel;

namespace {

bool shoot(const std::filesystem::path& home, Language lang, const QString& suffix,
           const QDir& out) {
    ProgramState s;
    s.HomeDir = home;
    s.LanguageIndex = lang;
    ResetToDefaults(s, StandardResetHooks());
    // A dealer's settings: a faster DTMF speed, ID codes at the start and end
    // of every transmission, a group code, three autodial memories, an own
    // FleetSync identity and two fleets.
    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfSpeed = 3;
    d.FirstDigitTime = 1;
    d.DtmfBotCode.set("101");
    d.DtmfEotCode.set("1EF");
    d.SelfId.set("1234");
    d.GroupCode = 14;
    d.DecodingResponse = 2;
    d.StunCode.set("99A");
    for (const auto& [number, code] :
         {std::pair{1, "5551234"}, {2, "*100#"}, {5, "0123456789ABCD*#"}})
        SetAutodialEntry(s.Config, number, code);
    s.Config.FleetSync.OwnFleet = 51;
    s.Config.FleetSync.OwnId = 12;
    for (const auto& [row, column, typed] :
         {std::tuple{1, 1, "150"}, {1, 2, "1011"}, {2, 1, "200"}})
        CommitFleetCell(s.Config, row, column, typed);

    const auto shot = [&out, &suffix](QWidget& w, int tab, const char* name) {
        w.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return shots::SaveShown(w, out, QString::fromLatin1(name), suffix);
    };
    bool ok = true;
    {
        gui::FrmDTMF w(s);
        ok = shot(w, 0, "dtmf-encode") && ok;
        ok = shot(w, 1, "dtmf-decode") && ok;
        ok = shot(w, 2, "dtmf-autodial") && ok;
    }
    {
        gui::FrmFleetSync w(s);
        ok = shot(w, 0, "fleetsync") && ok;
        ok = shot(w, 1, "fleet-list") && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return shots::RunInBothLanguages(argc, argv, "korvel-shots-dtmf-fleetsync", shoot);
}
