#include "link/gui/FrmPassWord.h"

#include "app/WindowTexts.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "link/OperationChecks.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
    ok_ = new QPushButton(Q(kOkCaption(lang)));
    ok_->setObjectName(QStringLiteral("CommandOK"));
    cancel_ = new QPushButton(Q(kCancelCaption(lang)));
    cancel_->setObjectName(QStringLiteral("CommandCancel"));
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] {
        password_ = NormalisePassword(text_->text().toLatin1().toStdString());
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    EnterAsTab::Install(this, {text_});

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(TwipsToPixels(50));
    grid->addWidget(label_, 0, 0, Qt::AlignRight);
    grid->addWidget(text_, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 1, 0, 1, 2);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

} // namespace korvel::gui
