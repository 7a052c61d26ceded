/*
 * Builds the test-data dialog and moves values between its boxes and a private copy of the
 * program's test values. The constructor adds a label and a box for each row of the row table,
 * sends each box's text changes through TestBoxRule, and then fills the boxes from the copy. Load
 * and Save exchange the copy with .ted files. readBoxes pulls typed values back before Save writes
 * or OK hands the copy to state_.TestData. boxes_ is indexed by entry, which works because the
 * rows list entries 0..13.
 */
#include "testmode/gui/FrmTestData.h"

#include "app/gui/DialogService.h"
#include "app/gui/OkCancelRow.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/TextRules.h"
#include "testmode/TestDataFile.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::gui {

using namespace test_data_form;

FrmTestData::FrmTestData(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state), copy_(state.TestData) {
    const Language lang = state_.LanguageIndex;
    setObjectName(QString::fromLatin1(kUnit));
    setWindowTitle(Q(kCaption(lang)));

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QGridLayout(frame);
    rows->setHorizontalSpacing(TwipsToPixels(120));
    for (const TestDataRow& r : TestDataRows()) {
        const auto i = static_cast<std::size_t>(r.entry);
        auto* label = new QLabel(Q(r.caption));
        label->setObjectName(QStringLiteral("Label1(%1)").arg(r.entry));
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Text1(%1)").arg(r.entry));
        GuardTextBox(box, HexDigitChar, EnterKey::MovesFocus, kBoxLength);
        box->setFixedWidth(TwipsToPixels(900));
        box->installEventFilter(this);
        label->setBuddy(box);
        // Every change, typed or shown, goes through the box rule at once.
        connect(box, &QLineEdit::textChanged, box, [box, entry = r.entry](const QString& text) {
            const QString ruled = Q(TestBoxRule(entry, U(text)));
            if (ruled != text) box->setText(ruled);
        });
        // The grid row is the entry number, so the hidden rows 12 and 13 sit below the others.
        rows->addWidget(label, r.entry, 0);
        rows->addWidget(box, r.entry, 1);
        label->setVisible(r.shown);
        box->setVisible(r.shown);
        box->setEnabled(r.shown);
        boxes_[i] = box;
    }

    load_ = new QPushButton(Q(kLoad(lang)));
    load_->setObjectName(QStringLiteral("Command1(0)"));
    save_ = new QPushButton(Q(kSave(lang)));
    save_->setObjectName(QStringLiteral("Command1(1)"));
    // Turning autoDefault off keeps Load and Save from becoming the Enter key's default button
    // when they take focus.
    for (QPushButton* b : {load_, save_})
        b->setAutoDefault(false);
    connect(load_, &QPushButton::clicked, this, &FrmTestData::onLoad);
    connect(save_, &QPushButton::clicked, this, &FrmTestData::onSave);
    auto* side = new QVBoxLayout;
    side->addWidget(load_);
    side->addWidget(save_);
    side->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0);
    grid->addLayout(side, 0, 1);
    const OkCancelButtons buttons = AddOkCancelRow(this, grid, 1, lang, QStringLiteral("CommandOK"),
                                                   QStringLiteral("CommandCancel"));
    connect(buttons.ok, &QPushButton::clicked, this, &FrmTestData::onOk);

    showCopy();
    setFixedSize(sizeHint());
}

void FrmTestData::showCopy() {
    for (const TestDataRow& r : TestDataRows()) {
        const auto i = static_cast<std::size_t>(r.entry);
        boxes_[i]->setText(Q(TestValueText(r.entry, copy_[i])));
    }
}

void FrmTestData::readBoxes() {
    for (const TestDataRow& r : TestDataRows()) {
        const auto i = static_cast<std::size_t>(r.entry);
        copy_[i] = TestValueOf(U(boxes_[i]->text()));
    }
}

void FrmTestData::onLoad() {
    const auto chosen = Dialogs().openFileName(this, Q(TestDataFileFilter(state_.LanguageIndex)));
    if (!chosen) return; // a cancelled dialog changes nothing
    // An unreadable file leaves copy_ as it was, so the boxes simply show the previous values
    // again.
    ReadTestDataFile(U(*chosen), copy_);
    showCopy();
}

void FrmTestData::onSave() {
    const Language lang = state_.LanguageIndex;
    // The boxes are read first, so the file receives what is on screen even though OK has not been
    // pressed.
    readBoxes();
    // The test-data file beside the document (radio1.dat: radio1.ted):
    // proposing the document itself would invite writing test data over a
    // configuration file.
    const auto chosen = Dialogs().saveFileName(this, Q(TestDataSidecarPath(state_.DocumentPath)),
                                               Q(TestDataFileFilter(lang)));
    if (!chosen) return;
    // The extension is added before the write, so the ".dat" refusal looks at this final path.
    const std::string path = WithTestDataExtension(U(*chosen));
    std::string why;
    switch (WriteTestDataFile(path, copy_, &why)) {
    case TestFileWrite::Written:
        // A successful save shows nothing and leaves state_.TestData alone; only OK changes it.
        return;
    case TestFileWrite::RefusedDataFile:
        ShowText(
            this,
            Q(FormatMessage({Msg::TestDataNotWritten, {path, Msg::TestDataIsConfigFile}}, lang)),
            lang, Icon::Error);
        return;
    case TestFileWrite::Failed:
        ShowText(this, Q(FormatMessage({Msg::TestDataNotWritten, {path, why}}, lang)), lang,
                 Icon::Error);
        return;
    }
}

void FrmTestData::onOk() {
    readBoxes();
    state_.TestData = copy_;
    accept();
}

bool FrmTestData::eventFilter(QObject* watched, QEvent* event) {
    // A box the focus enters has its whole text selected, ready to be typed over.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && !box->text().isEmpty())
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

} // namespace korvel::gui
