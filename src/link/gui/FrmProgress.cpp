/*
 * Shows a modal bar from 0 to 100 with its percentage written beside it. SetProgress moves both
 * together, and percent reads the bar back. The user cannot close the window, because Escape and
 * the title-bar close are refused; it goes only when code hides or closes it.
 */
#include "link/gui/FrmProgress.h"

#include "app/WindowTexts.h"
#include "app/gui/QtText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace korvel::gui {

FrmProgress::FrmProgress(bool writing, Language lang, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    using namespace progress_texts;
    setObjectName(QStringLiteral("FrmProgress"));
    setModal(true);
    setWindowTitle(Q((writing ? kWriteCaption : kReadCaption)(lang)));
    label1_ = new QLabel(Q(kLabel(lang)));
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("0%"));
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setMinimumWidth(40);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->setSpacing(TwipsToPixels(10));
    row->addWidget(label1_);
    row->addWidget(label2_);
    layout->addLayout(row);
    layout->addWidget(bar_);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void FrmProgress::SetProgress(int percent) {
    bar_->setValue(percent);
    label2_->setText(QString::number(percent) + QLatin1Char('%'));
}

int FrmProgress::percent() const {
    return bar_->value();
}

void FrmProgress::keyPressEvent(QKeyEvent* event) {
    // No Escape: the window goes only when the operation ends.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    // A close from the window system arrives spontaneous and is ignored, while close() called from
    // code is not spontaneous and goes through.
    if (event->spontaneous())
        event->ignore(); // the window manager's close button
    else
        QDialog::closeEvent(event);
}

} // namespace korvel::gui
