/*
 * Builds a frameless splash window whose only content is a label showing a picture read from disk,
 * or the product name in text when no picture can be loaded. A single-shot timer started in the
 * constructor, or a mouse press on the label caught by the event filter, leads to finish. finish
 * stops the timer, closes the window and runs the completion callback exactly once; the window is
 * freed when it closes.
 */
#include "app/gui/frmSplash.h"

#include "app/gui/QtText.h"
#include "model/FileBytes.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::gui {

frmSplash::frmSplash(const QString& picturePath, int milliseconds, std::function<void()> whenDone)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), whenDone_(std::move(whenDone)) {
    setObjectName(QStringLiteral("frmSplash"));
    // Because of this attribute, the close in finish also frees the window, so nothing should keep
    // using it after the splash ends.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picLogo_ = new QLabel;
    picLogo_->setObjectName(QStringLiteral("picLogo"));
    // Read through the core's reader: a FIFO or device named like the picture
    // is refused, never waited on.
    QPixmap picture;
    if (const auto bytes = ReadWholeFile(std::filesystem::path(U(picturePath))))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                             static_cast<uint>(bytes->size()));
    // A picture that is missing, unreadable or not an image format Qt knows all leave the pixmap
    // null.
    if (picture.isNull()) {
        // A missing picture still gives a splash with the product name.
        picLogo_->setText(QStringLiteral("KORVEL"));
        picLogo_->setAlignment(Qt::AlignCenter);
        picLogo_->setMinimumSize(480, 300);
    } else {
        picLogo_->setPixmap(picture);
    }
    picLogo_->installEventFilter(this);
    layout->addWidget(picLogo_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(milliseconds);
    connect(timer1_, &QTimer::timeout, this, &frmSplash::finish);
    timer1_->start();
}

void frmSplash::finish() {
    timer1_->stop();
    // The emptied callback is the guard: a click after the timeout, or a second call, finds
    // nothing to run. The explicit nullptr is needed because a moved-from std::function is left in
    // an unspecified state.
    if (!whenDone_) return;
    auto done = std::move(whenDone_);
    whenDone_ = nullptr;
    close();
    // The callback is a local copy, so it still runs after close() has started tearing the window
    // down.
    done();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picLogo_ && event->type() == QEvent::MouseButtonPress) {
        finish();
        // Returning true consumes the press, so the label handles it no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::gui
