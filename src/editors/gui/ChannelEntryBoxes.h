// The entry rules shared by the channel grid and the channel edit dialog.
#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

namespace korvel::gui {

// A frequency text box: of the printable characters only "0".."9" and "." can
// be typed; Ctrl+X, Ctrl+C, Ctrl+V and characters above 127 are dropped, and
// neither the middle button nor dragging can put other text into it.
class FreqKeyFilter : public QObject {
public:
    explicit FreqKeyFilter(QObject* parent) : QObject(parent) {}
    // Installs one filter, owned by the box.
    static void Install(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The longest tone text ("254.1", "D023N").
constexpr int kToneTextLength = 5;

// A tone list that accepts typing: no completion, typed text never becomes a
// new entry, and text typed beyond 5 characters is cut to its first 5.
void MakeToneTypingList(QComboBox* list);

} // namespace korvel::gui
