// FleetSync: the radio's own fleet and ID, baud rate, data delay, message
// timer and PTT ID side tone, and the list of up to eight fleet/ID pairs, on
// two tabs. The lists store as they are picked, a fleet-list cell when it is
// left. The main window keeps the window's menu entry hidden unless the
// settings ask for it.
#pragma once

#include "editors/gui/EditorWindow.h"

class QLineEdit;
class QTabWidget;

namespace korvel::gui {

class CellEditGrid;

class FrmFleetSync : public EditorWindow {
    Q_OBJECT
public:
    explicit FrmFleetSync(ProgramState& state, QWidget* parent = nullptr);

    // A number still being typed into a fleet-list cell is stored.
    void commitPendingEdit() override;

protected:
    void showState() override;

private:
    QWidget* settingsTab();
    QWidget* fleetListTab();
    void showFleetRow(int row);

    QTabWidget* SSTab1 = nullptr;
    CellEditGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr; // the cell editor
};

} // namespace korvel::gui
