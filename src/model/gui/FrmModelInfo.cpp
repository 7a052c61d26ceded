/*
 * Builds the model window from the program state's model name and band text, with an editable name
 * box and a list of the fixed band texts. On OK, an unchanged name and band just close the dialog.
 * Otherwise the user is first offered to save unsaved changes and must then confirm that
 * frequencies are cleared. Only then are the open windows closed, the model and band changed and
 * the new document shown. Declining either step rejects the dialog without changing model or band.
 */
#include "model/gui/FrmModelInfo.h"

#include "app/NewDocument.h"
#include "app/WindowTexts.h"
#include "app/gui/DialogService.h"
#include "app/gui/OkCancelRow.h"
#include "app/gui/QtText.h"
#include "app/gui/frmMain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::gui {

FrmModelInfo::FrmModelInfo(frmMain& main) : QDialog(&main), main_(main) {
    using namespace model_info_texts;
    const ProgramState& s = main_.state();
    const Language lang = s.LanguageIndex;
    setObjectName(QStringLiteral("FrmModelInfo"));
    setWindowTitle(Q(kCaption(lang)));

    labels_[0] = new QLabel(Q(kModel(lang)));
    labels_[0]->setObjectName(QStringLiteral("Label1(0)"));
    labels_[1] = new QLabel(Q(kFrequency(lang)));
    labels_[1]->setObjectName(QStringLiteral("Label1(1)"));

    // The model list offers only the current name; a typed name changes the
    // name shown, never the model code.
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->addItem(Q(s.ModelName));
    combo1_->setCurrentIndex(0);

    combo2_ = new QComboBox;
    combo2_->setObjectName(QStringLiteral("Combo2"));
    for (const char* band : kBandTexts)
        combo2_->addItem(QString::fromLatin1(band));
    // A band text not in the list makes findText return -1, and qMax turns that into index 0, the
    // first band.
    combo2_->setCurrentIndex(qMax(0, combo2_->findText(Q(s.BandText))));

    auto* grid = new QGridLayout(this);
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(combo1_, 0, 1);
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(combo2_, 1, 1);
    const OkCancelButtons buttons =
        AddOkCancelRow(this, grid, 2, lang, QStringLiteral("Command1"), QStringLiteral("Command2"),
                       ButtonPlacement::Apart);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &FrmModelInfo::onOk);
    // The width is at least 320 pixels, the height follows the layout's size hint, and the fixed
    // size stops resizing.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void FrmModelInfo::onOk() {
    ProgramState& s = main_.state();
    const std::string name = U(combo1_->currentText());
    const std::string band = U(combo2_->currentText());
    // Both texts are compared as UTF-8 with the state's strings, so an OK with nothing changed
    // keeps the open document and its edits.
    if (name == s.ModelName && band == s.BandText) {
        accept();
        return;
    }
    // The document is replaced: unsaved changes are offered for saving first.
    if (!main_.SaveChangesFirst()) {
        reject();
        return;
    }
    const Answer a = ShowText(this, Q(MessageText(Msg::FrequenciesCleared, s.LanguageIndex)),
                              s.LanguageIndex, Icon::Warning, Buttons::OkCancel,
                              Q(MessageText(Msg::WarningTitle, s.LanguageIndex)));
    // Any answer other than OK, including closing the message box, cancels the change.
    if (a != Answer::Ok) {
        reject();
        return;
    }
    // A new document for the band (range warnings stay off while it is built).
    main_.CloseCurAllWindows();
    ChangeModelAndBand(s, name, band);
    main_.ShowNewDocument();
    accept();
}

} // namespace korvel::gui
