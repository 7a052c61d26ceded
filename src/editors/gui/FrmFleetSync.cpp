/*
 * Builds the FleetSync editor: a settings tab of bound rows and a fleet-list grid with a number
 * column, a fleet column and an ID column. A single line box edits both data columns. Its
 * validator asks the grid which column is being edited, and onCommit hands the text to
 * CommitFleetCell and then reshows the row from the configuration. showState reloads every row
 * except the one with an open editor.
 */
#include "editors/gui/FrmFleetSync.h"

#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "editors/FleetSyncForm.h"
#include "editors/gui/CellEditGrid.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace korvel::gui {

using namespace fleet_sync;

namespace {

// What a cell box may hold as a whole, however the text arrived: "All" takes
// no digit after it, a number no "A", and a number no more digits than its
// column's (see FleetCellTextAllowed).
class FleetCellValidator : public QValidator {
public:
    FleetCellValidator(const CellEditGrid& grid, QObject* parent)
        : QValidator(parent), grid_(grid) {}
    // Returning only Acceptable or Invalid, never Intermediate, makes the box reject any keystroke
    // or paste that leaves the whole text disallowed.
    State validate(QString& text, int&) const override {
        return FleetCellTextAllowed(U(text), grid_.editColumn()) ? Acceptable : Invalid;
    }

private:
    // Held by reference because one editor serves two columns, and the check must use the column
    // being edited at that moment.
    const CellEditGrid& grid_;
};

} // namespace

FrmFleetSync::FrmFleetSync(ProgramState& state, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmFleetSync"), kCaption, parent) {
    SSTab1 = tabbedPane({{settingsTab(), kFleetSyncTab}, {fleetListTab(), kFleetListTab}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(closeRow());
    ShowDocument();
}

QWidget* FrmFleetSync::settingsTab() {
    auto* page = new QWidget;
    auto* form = new QGridLayout(page);
    form->setColumnStretch(1, 1);
    addRows(form, AllRows(FleetSyncRows()));
    form->setRowStretch(form->rowCount(), 1);
    return page;
}

QWidget* FrmFleetSync::fleetListTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    MSFlexGrid1 = new CellEditGrid(kFleetRows, 3, page);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    CellEditGrid::Suspend loading(*MSFlexGrid1);
    const Language l = lang();
    MSFlexGrid1->setHorizontalHeaderLabels(
        {Q(kNumberHeader(l)), Q(kFleetHeader(l)), Q(kIdHeader(l))});
    MSFlexGrid1->showRowNumbers();
    MSFlexGrid1->setColumnWidth(0, TwipsToPixels(700));
    // The fleet and ID columns share the rest evenly.
    for (int column : {FleetColumn, IdColumn})
        MSFlexGrid1->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    // Only FleetCellChar characters are allowed, at most four; the validator then checks the text
    // as a whole.
    GuardTextBox(Text1, FleetCellChar, EnterKey::PassOn, 4);
    // Parented to Text1, so the validator is deleted with the box.
    Text1->setValidator(new FleetCellValidator(*MSFlexGrid1, Text1));
    MSFlexGrid1->setCellEditor(FleetColumn, Text1);
    MSFlexGrid1->setCellEditor(IdColumn, Text1);
    MSFlexGrid1->setOpensOnEntering(true);
    MSFlexGrid1->fitRowsToEditors();
    MSFlexGrid1->onCommit = [this](int row, int column, const QString& text, bool) {
        const bool changed = CommitFleetCell(state().Config, row, column, U(text));
        // Both columns are reshown from the configuration, so the cell shows what was stored even
        // when the text was refused.
        showFleetRow(row);
        if (changed) emit edited(MSFlexGrid1->objectName());
    };
    MSFlexGrid1->setCurrentCellAt(1, FleetColumn);
    layout->addWidget(MSFlexGrid1);
    return page;
}

void FrmFleetSync::showState() {
    for (int row = 1; row <= kFleetRows; ++row)
        if (!(MSFlexGrid1->openEditor() && MSFlexGrid1->editRow() == row)) showFleetRow(row);
}

void FrmFleetSync::showFleetRow(int row) {
    for (int column : {FleetColumn, IdColumn})
        MSFlexGrid1->setCellText(row, column,
                                 Q(FleetCellText(state().Config, row, column, lang())));
}

void FrmFleetSync::commitPendingEdit() {
    // The base edit is committed before the open fleet-list cell.
    EditorWindow::commitPendingEdit();
    MSFlexGrid1->CommitEditor(true);
}

} // namespace korvel::gui
