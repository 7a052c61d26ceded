// Pictures of the channel grid and the channel edit dialog, in English and in
// Chinese, with a few channels of every kind, for the README.
//
//   korvel-shots-channel-windows OUTPUT_FOLDER
//
// Writes channel-grid-en.png, channel-grid-zh.png, channel-edit-en.png and
// channel-edit-zh.png. Run it on a real display or under Xvfb (with a CJK font
// installed, so that the Chinese texts render).
#include "app/gui/MessageNotifier.h"
#include "editors/ChannelTable.h"
#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/frmCommChInfo.h"

#include "ShotSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

using namespace korvel;

namespace {

// A dealer's typical configuration: repeaters with tones, a simplex channel,
// a receive-only channel.
void fillChannels(ProgramState& s) {
    struct Channel {
        int position;
        const char* rx;
        const char* tx; // nullptr: as RX; "": receive only
        const char* decode;
        const char* encode;
        const char* power;
        bool narrow;
    };
    const Channel channels[] = {
        {1, "435.12500", "440.12500", "67.0", "67.0", nullptr, false},
        {2, "435.25000", "440.25000", "D023N", "D023N", nullptr, false},
        {3, "446.00625", nullptr, nullptr, nullptr, "Low", true},
        {4, "446.01875", nullptr, "88.5", "88.5", "Low", true},
        {5, "462.56250", "467.56250", "D754I", "D754I", nullptr, false},
        {7, "433.50000", "", "100.0", nullptr, nullptr, false},
        {8, "409.75000", nullptr, nullptr, "123.0", nullptr, true},
    };
    for (const Channel& c : channels) {
        ApplyChannelEdit(s, 1, c.position, 1, c.rx, false);
        if (c.tx) ApplyChannelEdit(s, 1, c.position, 2, c.tx, false);
        if (c.decode) ApplyChannelEdit(s, 1, c.position, 3, c.decode, false);
        if (c.encode) ApplyChannelEdit(s, 1, c.position, 4, c.encode, false);
        if (c.power) ApplyChannelEdit(s, 1, c.position, 5, c.power, false);
        if (c.narrow) ApplyChannelEdit(s, 1, c.position, 9, "12.5K(Narrow)", false);
    }
    ApplyChannelEdit(s, 1, 8, 6, "Del", false);
    ApplyChannelEdit(s, 1, 2, 11, "Repeater", false);
    ApplyChannelEdit(s, 1, 2, 7, "DTMF", false);
    ApplyChannelEdit(s, 1, 2, 19, 3, false);
    ApplyChannelEdit(s, 1, 2, 17, 1, false);
}

bool shoot(Language lang, const QString& suffix, const QDir& out) {
    ProgramState s;
    gui::ChannelWindowViews views;
    gui::MessageNotifier messages(s, nullptr);
    s.Editor.Views = &views;
    s.Editor.Notifier = &messages;
    fillChannels(s); // the option texts above are the English ones
    s.LanguageIndex = lang;

    gui::frmCommChInfo grid(s, views);
    grid.show();
    auto* table = grid.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    // The decode tone of channel 2 open for editing.
    table->setCurrentCell(1, 3);
    table->setFocus();
    grid.EnterGridEdit();
    bool ok = shots::Save(&grid, out.filePath("channel-grid-" + suffix + ".png"));

    grid.commitPendingEdit();
    grid.ShowEditDialog();
    ok = shots::Save(grid.editDialog(), out.filePath("channel-edit-" + suffix + ".png")) && ok;
    grid.close();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return shots::Run(argc, argv, "korvel-shots-channel-windows", [](const QDir& out) {
        return shoot(Language::English, QStringLiteral("en"), out) &&
               shoot(Language::Chinese, QStringLiteral("zh"), out);
    });
}
