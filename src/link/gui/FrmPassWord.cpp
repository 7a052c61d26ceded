/*
 * Shows a masked line edit seeded with the caller's password, read as Latin-1. OK normalises the
 * typed text with NormalisePassword, writes it back through the reference and accepts. Cancel
 * closes without touching the password.
 */
#include "link/gui/FrmPassWord.h"

#include "app/WindowTexts.h"
#include "app/gui/OkCancelRow.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "link/OperationChecks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvel::gui {

FrmPassWord::FrmPassWord(std::string& password, int languageIndex, QWidget* parent)
    : QDialog(parent), password_(password) {
    using namespace password_texts;
    const auto lang = static_cast<Language>(languageIndex);
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(Q(kCaption(lang)));
    label_ = new QLabel(Q(kLabel(lang)));
    label_->setObjectName(QStringLiteral("Label1"));
    text_ = new QLineEdit(QString::fromLatin1(password_.c_str()));
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setEchoMode(QLineEdit::Password);
    RidTextMenu(text_);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(TwipsToPixels(50));
    grid->addWidget(label_, 0, 0, Qt::AlignRight);
    grid->addWidget(text_, 0, 1);
    const OkCancelButtons buttons = AddOkCancelRow(this, grid, 1, lang, QStringLiteral("CommandOK"),
                                                   QStringLiteral("CommandCancel"));
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, [this] {
        // toLatin1 turns any character outside Latin-1 into a question mark before the text is
        // normalised.
        password_ = NormalisePassword(text_->text().toLatin1().toStdString());
        accept();
    });
    // The window is at least 300 pixels wide and cannot be resized by the user.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

} // namespace korvel::gui
