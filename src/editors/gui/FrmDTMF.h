// DTMF: how the radio sends DTMF (speed, first-digit timing, the BOT and EOT
// codes), how it decodes (own ID, group code, auto reset, decoding response,
// stun and kill codes) and the sixteen autodial memories, on three tabs. Lists
// and code boxes store as they change; the Self ID box when it is left (a
// shorter ID than three digits is refused); an autodial cell when it is left.
// The window also holds, never shown, the further DTMF controls.
#pragma once

#include "editors/gui/EditorWindow.h"

class QLineEdit;
class QTabWidget;

namespace korvel::gui {

class CellEditGrid;

class FrmDTMF : public EditorWindow {
    Q_OBJECT
public:
    explicit FrmDTMF(ProgramState& state, QWidget* parent = nullptr);

    // A code still being typed into an autodial cell or the Self ID box is
    // stored; a Self ID that is too short is refused once, and the box shows
    // the stored ID again.
    void commitPendingEdit() override;
    bool commitBeforeWrite() override;

protected:
    void showState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* encodeTab();
    QWidget* decodeTab();
    QWidget* autodialTab();
    QWidget* hiddenControls();
    // Stores the Self ID the user typed; false when it was refused.
    bool commitSelfId();
    void showAutodialRow(int number);

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* selfIdBox_ = nullptr; // Text1(1)
    CellEditGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text3 = nullptr; // the autodial cell editor
    bool committingSelfId_ = false;
};

} // namespace korvel::gui
