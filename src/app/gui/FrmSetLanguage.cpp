/*
 * Builds the language window and stores the choice on OK. The list comes from OfferedLanguageNames
 * with the current language preselected; onOk maps the shown name back to a Language and writes it
 * to the shared state only when it differs, while Cancel rejects without touching it.
 */
#include "app/gui/FrmSetLanguage.h"

#include "app/WindowTexts.h"
#include "app/gui/OkCancelRow.h"
#include "app/gui/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::gui {

FrmSetLanguage::FrmSetLanguage(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    using namespace set_language_texts;
    const Language lang = state_.LanguageIndex;
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setWindowTitle(Q(kCaption(lang)));

    label_ = new QLabel(Q(kLabel(lang)));
    label_->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("Combo1"));
    for (const auto& name : OfferedLanguageNames(lang, state_.SystemLanguage))
        combo_->addItem(Q(name));
    // Finds the current language's name (entry 1 of the table for Chinese, 0 otherwise); when the
    // list lacks it, the first entry is selected.
    const int current =
        combo_->findText(Q(kLanguageNames(lang)[lang == Language::Chinese ? 1 : 0]));
    combo_->setCurrentIndex(current < 0 ? 0 : current);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(combo_, 0, 1);
    const OkCancelButtons buttons =
        AddOkCancelRow(this, grid, 1, lang, QStringLiteral("Command1"), QStringLiteral("Command2"));
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &FrmSetLanguage::onOk);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void FrmSetLanguage::onOk() {
    // A name that maps to no language yields nothing and leaves the language as it was.
    const auto chosen = LanguageOfName(U(combo_->currentText()), state_.LanguageIndex);
    if (chosen && *chosen != state_.LanguageIndex) state_.LanguageIndex = *chosen;
    accept();
}

} // namespace korvel::gui
