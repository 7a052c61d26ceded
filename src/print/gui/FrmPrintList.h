// The print list: the user ticks the sections to print, then prints them
// (after the system printer dialog), looks at them in a preview, or saves
// them as a PDF file. Modal; its boxes start clear at every opening. It closes
// after the report has been printed or saved, and stays open with its ticks
// when the user cancels the printer dialog or printing fails.
#pragma once

#include "model/ProgramState.h"
#include "print/PrintReport.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QPrinter;
class QPushButton;

namespace korvel::gui {

class FrmPrintList : public QDialog {
    Q_OBJECT
public:
    FrmPrintList(const ProgramState& state, QWidget* parent);
    ~FrmPrintList() override;

    // Prints the selected sections after the printer dialog; false when the
    // user cancelled it or printing failed.
    bool PrintReport();

private:
    void selectAll(bool ticked);
    // The ticked sections; false (after the warning) when none is ticked.
    bool takeSelection();
    PrintedReport report() const;
    void onOk();
    void onSetUp();
    void onPreview();
    void onSavePdf();

    const ProgramState& state_;
    std::unique_ptr<QPrinter> printer_;
    PrintSelection selection_{};
    std::array<QCheckBox*, kPrintSectionCount> Check1{}; // in print order
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandClrAll = nullptr;
    QPushButton* CommandSet = nullptr;
    QPushButton* CommandPreview = nullptr;
    QPushButton* CommandPdf = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace korvel::gui
