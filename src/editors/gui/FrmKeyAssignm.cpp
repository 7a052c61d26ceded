#include "editors/gui/FrmKeyAssignm.h"

#include "app/gui/QtText.h"
#include "editors/KeyAssignmForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace korvel::gui {

FrmKeyAssignm::FrmKeyAssignm(ProgramState& state, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmKeyAssignm"), key_assignm::kCaption, parent) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    addRows(grid, AllRows(KeyAssignmRows()));

    // The functions in code order, for the report and for anyone who looks a
    // code up; the key lists store the code of the entry picked.
    master_ = new QComboBox(this);
    master_->setObjectName(QStringLiteral("Combo1(4)"));
    for (const std::string& name : KeyFunctionNames(lang()))
        master_->addItem(Q(name));
    master_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(closeRow());
    ShowDocument();
}

} // namespace korvel::gui
