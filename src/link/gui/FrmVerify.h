// The result of Program > Verify: every field in which the radio differs from
// the open document, or the word that it holds what the document says. It
// only displays; nothing in it changes the document.
#pragma once

#include "link/RadioCompare.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace korvel::gui {

class FrmVerify : public QDialog {
    Q_OBJECT
public:
    FrmVerify(const std::vector<FieldDifference>& differences, Language lang, QWidget* parent);

private:
    QLabel* summary_;    // Label1
    QTableWidget* grid_; // Grid1: field, the file's value, the radio's value
    QPushButton* close_; // CommandClose
    QPushButton* help_;  // CommandHelp, never shown
};

} // namespace korvel::gui
