/*
 * Builds Function Setup from bound rows in three places: the visible grid, the VOX group, and a
 * hidden panel. The hidden panel holds the further features, two unbound check boxes and the mode,
 * PTT ID and call groups. ShowDocument loads all of them. showState then enables the VOX controls,
 * the BOT and EOT boxes and the band extension box from the current state. afterUserStore
 * refreshes an open key window once the alert lock is stored.
 */
#include "editors/gui/FrmOptFeatures.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/OptFeaturesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvel::gui {
using namespace opt_features;

FrmOptFeatures::FrmOptFeatures(ProgramState& state, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmOptFeatures"), kCaption, parent) {
    const Language l = lang();
    // Picks the rows with the listed ids out of OptFeaturesRows.
    const auto rowsOf = [](std::initializer_list<int> ids) {
        return RowsWithIds(OptFeaturesRows(), ids);
    };

    auto* shown = new QGridLayout;
    shown->setColumnStretch(1, 1);
    addRows(shown, rowsOf({TotTime, TotWarning, SquelchLevel, VoicePrompt, TailEliminationType,
                           NoSignalTailElimination, BatterySave, AlertLocked, BandExtension}));

    auto* vox = new QGroupBox(Q(kVoxGroup(l)), this);
    vox->setObjectName(QStringLiteral("Frame1"));
    auto* voxGrid = new QGridLayout(vox);
    voxGrid->setColumnStretch(1, 1);
    addRows(voxGrid, rowsOf({VoxFunction, VoxLevel, VoxDelay, CancelOperation, VoxProceedTone}));

    // The controls the window holds but never shows.
    auto* hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("HiddenControls"));
    auto* hiddenGrid = new QGridLayout(hidden);
    addRows(hiddenGrid,
            rowsOf({MicSensitivity, MicNoiseReduction, Beep, ScramblerActivation, ScramblerBackup,
                    FunctionLocked, ResetAllowed, FrequencyShow, Compander, CallResponse}));
    // These two boxes exist only as named controls; nothing here binds them to a field.
    for (const auto& [name, caption] :
         {std::pair{"Check1(0)", kBatterySaveCheck}, std::pair{"Check4", kNoSignalTailCheck}}) {
        auto* unbound = new QCheckBox(Q(caption(l)), hidden); // edits no field
        unbound->setObjectName(QString::fromLatin1(name));
        // Each goes in column 1 of a new row, under the captions column.
        hiddenGrid->addWidget(unbound, hiddenGrid->rowCount(), 1);
    }
    auto* mode = new QGroupBox(Q(kModeGroup(l)), hidden);
    mode->setObjectName(QStringLiteral("FrameMode"));
    auto* modeGrid = new QGridLayout(mode);
    addRows(modeGrid, rowsOf({CloneMode}));
    hiddenGrid->addWidget(mode, hiddenGrid->rowCount(), 0, 1, 2);
    auto* ptt = new QGroupBox(Q(kPttIdGroup), hidden);
    ptt->setObjectName(QStringLiteral("FramePttId"));
    auto* pttGrid = new QGridLayout(ptt);
    addRows(pttGrid, rowsOf({PttIdType, PttIdMode, BotCode, EotCode}));
    hiddenGrid->addWidget(ptt, hiddenGrid->rowCount(), 0, 1, 2);
    // The call group is added empty.
    auto* call = new QGroupBox(Q(kCallGroup), hidden);
    call->setObjectName(QStringLiteral("FrameCall"));
    hiddenGrid->addWidget(call, hiddenGrid->rowCount(), 0, 1, 2);
    hidden->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shown);
    layout->addWidget(vox);
    layout->addWidget(hidden);
    layout->addStretch();
    layout->addLayout(closeRow());
    ShowDocument();
}

void FrmOptFeatures::showState() {
    const ProgramState& s = state();
    // VOX level, delay and the two VOX boxes only count while VOX is on.
    const bool vox = VoxControlsEnabled(s);
    // Looked up by control name, so each name must belong to a bound row.
    for (const char* name : {"Combo3(0)", "Combo3(1)", "Check2(1)", "Check2(2)"})
        boundControl(QString::fromLatin1(name))->setEnabled(vox);
    // The PTT ID mode decides separately whether the BOT code box and the EOT code box can be
    // edited.
    const PttCodeBoxes codes = PttCodeBoxesFor(s.Config.Options.PttIdMode);
    boundControl(QStringLiteral("Text1(0)"))->setEnabled(codes.bot);
    boundControl(QStringLiteral("Text1(1)"))->setEnabled(codes.eot);
    // The extension shows its value on every band but applies only on 400 - 480 MHz.
    boundControl(QStringLiteral("Check6"))->setEnabled(BandExtensionOffered(s));
}

// Only the alert-lock row triggers anything here; OpenEditor gives null when no key window is
// open, and then nothing happens.
void FrmOptFeatures::afterUserStore(const BoundRow& row) {
    // Locking the alert took "Alert Key" off the keys: an open key window follows.
    if (row.id == AlertLocked)
        if (EditorWindow* keys = OpenEditor(QStringLiteral("FrmKeyAssignm"))) keys->ShowDocument();
}

} // namespace korvel::gui
