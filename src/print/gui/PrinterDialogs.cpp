/*
 * Supplies the dialogs the print list opens: Printers returns an installed set when there is one,
 * and otherwise a single Qt-based set created on first use. The Qt set runs each dialog modally on
 * the given printer.
 */
#include "print/gui/PrinterDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace korvel::gui {
namespace {

// Not owned here; nullptr selects Qt's dialogs.
PrinterDialogs* installed = nullptr;

QtPrinterDialogs& qtDialogs() {
    static QtPrinterDialogs dialogs;
    return dialogs;
}

} // namespace

PrinterDialogs& Printers() {
    return installed ? *installed : qtDialogs();
}

void SetPrinterDialogs(PrinterDialogs* dialogs) {
    installed = dialogs;
}

bool QtPrinterDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // The report prints whole: no page ranges, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinterDialogs::pageSetUp(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    // The result is ignored; an accepted QPageSetupDialog writes its page settings into the
    // printer itself.
    dialog.exec();
}

void QtPrinterDialogs::preview(QWidget* parent, QPrinter& printer,
                               const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // Each paint request of the preview, from the first display to a print from it, goes to
    // `paint` with the preview's printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

} // namespace korvel::gui
