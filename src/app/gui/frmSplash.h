// The splash window: the start-up picture of the language, shown until its
// timer runs out (2 s) or the picture is clicked; then the main window shows.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace korvel::gui {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // `whenDone` runs once, when the splash ends.
    frmSplash(const QString& picturePath, int milliseconds, std::function<void()> whenDone);

    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* picLogo_;
    QTimer* timer1_;
    std::function<void()> whenDone_;
};

} // namespace korvel::gui
