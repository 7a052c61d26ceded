// The system's printer dialogs as the print list uses them: choosing the
// printer, the page set-up and the preview. The program uses Qt's dialogs;
// tests install scripted ones that answer at once and record what was asked.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace korvel::gui {

class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // The printer dialog: true when the user chose to print, false on Cancel.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The page set-up dialog; it changes the printer's settings when accepted.
    virtual void pageSetUp(QWidget* parent, QPrinter& printer) = 0;
    // The preview; it paints the pages through `paint`, also when the user
    // prints from it.
    virtual void preview(QWidget* parent, QPrinter& printer,
                         const std::function<void(QPrinter&)>& paint) = 0;
};

// The dialogs in use; Qt's unless a test has installed others.
PrinterDialogs& Printers();
// Installs dialogs (nullptr: back to Qt's). The caller keeps ownership.
void SetPrinterDialogs(PrinterDialogs* dialogs);

class QtPrinterDialogs : public PrinterDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void pageSetUp(QWidget* parent, QPrinter& printer) override;
    void preview(QWidget* parent, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override;
};

} // namespace korvel::gui
