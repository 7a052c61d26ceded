/*
 * Shows, read-only, what the last radio-information read put in state_.Info. The constructor walks
 * kInfoRows once and makes a caption and a disabled control for each row. The two Combo1 fields go
 * to combo_, Text1(4) to the multi-line reason_, and every other field to a line box in texts_
 * keyed by its field name. Each row lands in the visible grid, the hidden dealer group or the
 * hidden rows. ShowByData then fills the controls by those same field names, so every name it uses
 * must be a row of kInfoRows. The constructor calls it once, and it may be called again.
 */
#include "editors/gui/FrmEMG.h"

#include "app/WindowTexts.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::gui {
namespace {

// Maps each byte to one character; passing the size keeps embedded zero bytes and needs no
// terminator.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

} // namespace

// state_ is a reference, so the ProgramState must outlive the dialog.
FrmEMG::FrmEMG(const ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    using namespace embedded_texts;
    const Language lang = state_.LanguageIndex;
    setObjectName(QStringLiteral("FrmEMG"));
    setWindowTitle(Q(kCaption(lang)));

    auto* layout = new QVBoxLayout(this);
    auto* shown = new QGridLayout;
    // The dealer rows sit in a group that is never shown.
    auto* dealer = new QGroupBox(Q(kDealerGroup));
    dealer->setObjectName(QStringLiteral("Frame1"));
    dealer->setVisible(false);
    auto* dealerGrid = new QGridLayout(dealer);
    auto* hiddenRows = new QWidget;
    hiddenRows->setObjectName(QStringLiteral("HiddenRows"));
    hiddenRows->setVisible(false);
    auto* hiddenGrid = new QGridLayout(hiddenRows);

    int shownRow = 0, hiddenRow = 0, dealerRow = 0;
    for (const InfoRow& row : kInfoRows) {
        auto* caption = new QLabel(Q(row.caption(lang)));
        caption->setObjectName(Q(row.captionControl));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QString field = Q(row.field);
        QWidget* control = nullptr;
        if (field.startsWith(QStringLiteral("Combo1"))) {
            auto* combo = new QComboBox;
            // "Combo1(0)" fills slot 0; any other Combo1 name fills slot 1.
            combo_[field == QStringLiteral("Combo1(0)") ? 0 : 1] = combo;
            control = combo;
        } else if (field == QStringLiteral("Text1(4)")) {
            reason_ = new QPlainTextEdit;
            reason_->setAcceptDrops(false);
            RidTextMenu(reason_);
            // The height is three text lines plus the frame on both sides plus 8 pixels: with a
            // line spacing of 16 and a frame of 1, that gives 48 + 2 + 8 = 58.
            reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 3 +
                                    2 * reason_->frameWidth() + 8);
            control = reason_;
        } else {
            auto* text = new QLineEdit;
            // The boxes only show what the radio reported; they take no text either.
            GuardTextBox(text, AnyPrintableChar);
            texts_.insert(field, text);
            control = text;
        }
        control->setObjectName(field);
        // Every control is disabled, so nothing here can be edited.
        control->setEnabled(false);
        const bool isDealer = field == "Text1(8)" || field == "Text1(9)" || field == "Text1(10)" ||
                              field == "Text1(11)";
        // Shown rows go to the visible grid whatever their field; of the rest, the four dealer
        // fields go to the dealer group. r is a reference, so ++r below advances the counter of
        // the grid just used.
        QGridLayout* grid = row.shown ? shown : isDealer ? dealerGrid : hiddenGrid;
        int& r = row.shown ? shownRow : isDealer ? dealerRow : hiddenRow;
        grid->addWidget(caption, r, 0);
        grid->addWidget(control, r, 1);
        if (field == QStringLiteral("Text1(4)")) {
            auto* second = new QLabel(Q(kDescription(lang)));
            second->setObjectName(QStringLiteral("Label1(7)"));
            grid->addWidget(second, r, 2);
        }
        ++r;
    }
    layout->addLayout(shown);
    layout->addWidget(hiddenRows);
    layout->addWidget(dealer);
    texts_.value(QStringLiteral("Text1(5)"))
        ->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));

    // ShowByData picks one of these three entries by band code.
    combo_[1]->addItems({QString::fromLatin1(kBandTexts[0]), QString::fromLatin1(kBandTexts[1]),
                         QString::fromLatin1(kBandTexts[2])});

    close_ = new QPushButton(Q(kCloseCaption(lang)));
    close_->setObjectName(QStringLiteral("CommandClose"));
    help_ = new QPushButton(Q(kHelpCaption(lang)));
    help_->setObjectName(QStringLiteral("CommandHelp"));
    help_->setVisible(false); // no help file is used
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    layout->addLayout(buttons);
    resize(TwipsToPixels(8415), TwipsToPixels(4065));
    ShowByData();
}

void FrmEMG::ShowByData() {
    const RadioInfo& info = state_.Info;
    // The list is rebuilt with the one model entry on each call, so repeated calls do not pile up
    // entries.
    combo_[0]->clear();
    combo_[0]->addItem(Q(ModelNameOf(info.InfoModelCode)));
    combo_[0]->setCurrentIndex(0);
    // A band code outside the list shows the first band.
    const int band = info.InfoBandCode >= 0 && info.InfoBandCode <= 2 ? info.InfoBandCode : 0;
    combo_[1]->setCurrentIndex(band);
    auto put = [this](const char* field, const std::string& value) {
        texts_.value(QString::fromLatin1(field))->setText(latin1(value));
    };
    put("Text1(0)", FieldText(info.AreaCode));
    put("Text1(1)", FieldText(info.SerialNumber));
    put("Text1(2)", FieldText(info.ProductionDate));
    put("Text1(3)", FieldText(info.MaintenanceDate));
    // Lines of a text of several lines are stored with CR LF between them.
    reason_->setPlainText(latin1(FieldText(info.MaintenanceReason))
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The firmware version goes in as it is, without FieldText.
    put("Text1(5)", info.FirmwareVersion);
    put("Text1(6)", FieldText(info.ManufactureCode));
    put("Text1(7)", FieldText(info.UserCode));
    put("Text1(8)", FieldText(info.DealerCode));
    put("Text1(9)", FieldText(info.StockDate));
    put("Text1(10)", FieldText(info.SellDate));
    put("Text1(11)", FieldText(info.Seller));
}

} // namespace korvel::gui
