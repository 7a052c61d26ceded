#include "editors/gui/FrmEmbMsg.h"

#include "app/WindowTexts.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/EmbeddedMessage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::gui {

FrmEmbMsg::FrmEmbMsg(ProgramState& state, QWidget* parent) : QWidget(parent), state_(state) {
    const Language lang = state_.LanguageIndex;
    setObjectName(QStringLiteral("FrmEmbMsg"));
    setWindowTitle(Q(embedded_texts::kCaption(lang)));

    auto* layout = new QVBoxLayout(this);
    FixedText<32>* lines[2] = {&state_.Config.EmbeddedMessage1, &state_.Config.EmbeddedMessage2};
    for (int i = 0; i < 2; ++i) {
        text_[i] = new QLineEdit;
        text_[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        text_[i]->setMaxLength(static_cast<int>(kMessageLineLength));
        text_[i]->setText(QString::fromLatin1(ShownMessageLine(*lines[i]).c_str()));
        text_[i]->installEventFilter(this);
        RidTextMenu(text_[i]);
        // Each change the user makes reaches the configuration at once, so
        // nothing is left to store when the box loses the focus.
        connect(text_[i], &QLineEdit::textEdited, this, [this, i] { store(i); });
        layout->addWidget(text_[i]);
    }

    close_ = new QPushButton(Q(kCloseCaption(lang)));
    close_->setObjectName(QStringLiteral("CommandClose"));
    help_ = new QPushButton(Q(kHelpCaption(lang)));
    help_->setObjectName(QStringLiteral("CommandHelp"));
    help_->setVisible(false); // no help file is used
    connect(close_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    layout->addLayout(buttons);
    resize(TwipsToPixels(4680), TwipsToPixels(1785));
}

FrmEmbMsg::~FrmEmbMsg() {
    for (QLineEdit* t : text_)
        RestoreTextMenu(t);
}

void FrmEmbMsg::store(int line) {
    FixedText<32>& target =
        line == 0 ? state_.Config.EmbeddedMessage1 : state_.Config.EmbeddedMessage2;
    StoreMessageLine(target, text_[line]->text().toLatin1().toStdString());
}

void FrmEmbMsg::commitPendingEdit() {
    for (int i = 0; i < 2; ++i)
        if (text_[i]->isModified()) store(i);
}

bool FrmEmbMsg::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Paste))
        return true;
    const QString text = key->text();
    if (text.isEmpty()) return false; // cursor keys, Backspace, Delete …
    for (QChar c : text)
        if (!MessageKeyAccepted(c.unicode())) return true;
    return false;
}

} // namespace korvel::gui
