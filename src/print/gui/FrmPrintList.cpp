/*
 * Builds the print list dialog and handles its actions: print, preview, save as PDF and page
 * set-up. Print, preview and PDF first copy the tick boxes into selection_ through takeSelection,
 * then build a fresh report from the program state with the current date and time and hand it to
 * the painter. One QPrinter per dialog carries the chosen printer and page. After each printer
 * dialog, its name and layout go into a static choice that seeds the printer of the next print
 * list for the rest of the run.
 */
#include "print/gui/FrmPrintList.h"

#include "app/gui/DialogService.h"
#include "app/gui/QtText.h"
#include "app/gui/TextBoxes.h"
#include "print/gui/PrinterDialogs.h"
#include "print/gui/ReportPainter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::gui {
namespace {

constexpr int kTwipsWidth = 6195;
constexpr int kTwipsHeight = 2820;
// A PDF keeps at least this margin, whatever the printer allows.
constexpr double kPdfMarginMm = 10;

// The printer and page chosen last, kept for the rest of the run.
struct PrinterChoice {
    // Stays false until a printer dialog has run, so the first print list keeps QPrinter's own
    // defaults.
    bool chosen = false;
    QString printerName;
    QPageLayout layout;
};
// A function-local static: one choice shared by every print list in the run, created on first use.
PrinterChoice& lastChoice() {
    static PrinterChoice choice;
    return choice;
}

void remember(const QPrinter& printer) {
    PrinterChoice& c = lastChoice();
    c.chosen = true;
    c.printerName = printer.printerName();
    c.layout = printer.pageLayout();
}

// Copies the printer's page layout in millimetres and raises each margin to at least kPdfMarginMm,
// e.g. a 4 mm left margin becomes 10 mm while a 15 mm one stays. The minimum margins are cleared
// first so that setMargins is not held to the printer's limits.
QPageLayout pdfLayout(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    QMarginsF m = layout.margins();
    m.setLeft(std::max(m.left(), kPdfMarginMm));
    m.setTop(std::max(m.top(), kPdfMarginMm));
    m.setRight(std::max(m.right(), kPdfMarginMm));
    m.setBottom(std::max(m.bottom(), kPdfMarginMm));
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(m);
    return layout;
}

QPushButton* button(const char* name, TextItem caption, Language lang) {
    auto* b = new QPushButton(Q(caption(lang)));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false); // Enter on a box moves on instead of printing
    return b;
}

} // namespace

FrmPrintList::FrmPrintList(const ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    using namespace print_texts;
    const Language lang = state_.LanguageIndex;
    setObjectName(QStringLiteral("FrmPrintList"));
    setWindowTitle(Q(kListCaption(lang)));

    // A stored printer name is applied only when it is not empty; a stored page layout is applied
    // once any dialog has run.
    const PrinterChoice& last = lastChoice();
    if (last.chosen) {
        if (!last.printerName.isEmpty()) printer_->setPrinterName(last.printerName);
        printer_->setPageLayout(last.layout);
    }
    // The print job is named after the document's file name without its folder and last suffix,
    // e.g. site.v2.kvl gives site.v2.
    printer_->setDocName(QFileInfo(Q(state_.DocumentPath)).completeBaseName());

    auto* boxes = new QVBoxLayout;
    std::size_t i = 0;
    // The boxes are created in PrintSections order, so Check1[i] belongs to PrintSections()[i];
    // takeSelection depends on this pairing.
    for (const PrintSectionInfo& section : PrintSections()) {
        auto* box = new QCheckBox(Q(section.box(lang)));
        box->setObjectName(Q(section.control));
        Check1[i++] = box;
        boxes->addWidget(box);
    }
    boxes->addStretch();

    CommandSelAll = button("CommandSelAll", kSelectAll, lang);
    CommandClrAll = button("CommandClrAll", kClearAll, lang);
    CommandSet = button("CommandSet", kSetUp, lang);
    CommandPreview = button("CommandPreview", kPreview, lang);
    CommandPdf = button("CommandPdf", kSavePdf, lang);
    Command1 = button("Command1", kOkCaption, lang);
    Command2 = button("Command2", kCancelCaption, lang);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {CommandSelAll, CommandClrAll, CommandSet, CommandPreview, CommandPdf})
        side->addWidget(b);
    side->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);

    auto* grid = new QGridLayout(this);
    grid->addLayout(boxes, 0, 0);
    grid->setColumnStretch(0, 1);
    grid->addLayout(side, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);
    setMinimumSize(TwipsToPixels(kTwipsWidth), TwipsToPixels(kTwipsHeight));

    EnterAsTab::Install(
        this, {Check1[0], Check1[1], Check1[2], Check1[3], Check1[4], Check1[5], Check1[6]});
    connect(CommandSelAll, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(CommandClrAll, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(CommandSet, &QPushButton::clicked, this, &FrmPrintList::onSetUp);
    connect(CommandPreview, &QPushButton::clicked, this, &FrmPrintList::onPreview);
    connect(CommandPdf, &QPushButton::clicked, this, &FrmPrintList::onSavePdf);
    connect(Command1, &QPushButton::clicked, this, &FrmPrintList::onOk);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

FrmPrintList::~FrmPrintList() = default;

void FrmPrintList::selectAll(bool ticked) {
    for (QCheckBox* box : Check1)
        box->setChecked(ticked);
}

bool FrmPrintList::takeSelection() {
    bool any = false;
    for (std::size_t i = 0; i < Check1.size(); ++i) {
        // Each tick is stored at its section's index, so selection_ is indexed by PrintSection and
        // not by box position.
        selection_[static_cast<std::size_t>(PrintSections()[i].section)] = Check1[i]->isChecked();
        any = any || Check1[i]->isChecked();
    }
    // The warning is shown here, so callers only need to return when this gives false.
    if (!any)
        ShowText(this, Q(print_texts::kNothingTicked(state_.LanguageIndex)), state_.LanguageIndex,
                 Icon::Warning);
    return any;
}

PrintedReport FrmPrintList::report() const {
    // The date and time are read on every call, so a preview, a print and a PDF each show the
    // moment they were made.
    return BuildReport(state_, selection_, PrintedAtNow());
}

void FrmPrintList::onOk() {
    // With nothing ticked, no printer dialog opens. The dialog stays open when printing is
    // cancelled or fails.
    if (takeSelection() && PrintReport()) accept();
}

bool FrmPrintList::PrintReport() {
    // Cancel returns before the choice is stored. After that, the choice is stored before
    // painting, so it is kept even when painting then fails.
    if (!Printers().choosePrinter(this, *printer_)) return false;
    remember(*printer_);
    const Language lang = state_.LanguageIndex;
    switch (PaintReport(report(), *printer_)) {
    case PaintResult::Ok:
        return true;
    case PaintResult::PageTooSmall:
        ShowText(this, Q(print_texts::kPageTooSmall(lang)), lang, Icon::Error);
        return false;
    case PaintResult::DeviceFailed:
        ShowText(this, Q(print_texts::kPrinterFailed(lang)), lang, Icon::Error);
        return false;
    }
    // Reached only if PaintReport returns a value outside the three cases above.
    return false;
}

void FrmPrintList::onSetUp() {
    // The layout is stored whether the set-up dialog was accepted or not.
    Printers().pageSetUp(this, *printer_);
    remember(*printer_);
}

void FrmPrintList::onPreview() {
    if (!takeSelection()) return;
    // The report is built once, before the preview opens, and the lambda captures it by reference.
    // Every repaint of the preview draws these same pages.
    const PrintedReport pages = report();
    Printers().preview(this, *printer_, [&pages](QPrinter& printer) {
        // A page too small shows an empty preview; the print list says why
        // when the user prints from it.
        PaintReport(pages, printer);
    });
    remember(*printer_);
}

void FrmPrintList::onSavePdf() {
    if (!takeSelection()) return;
    const Language lang = state_.LanguageIndex;
    // The file dialog is offered the document's folder and base name with .pdf, e.g.
    // /data/site.kvl gives /data/site.pdf.
    const QString preset = QFileInfo(Q(state_.DocumentPath)).path() + QLatin1Char('/') +
                           QFileInfo(Q(state_.DocumentPath)).completeBaseName() +
                           QStringLiteral(".pdf");
    const auto chosen = Dialogs().saveFileName(
        this, preset, Q(print_texts::kPdfFiles(lang)) + QStringLiteral(" (*.pdf)"));
    // A cancelled file dialog leaves the print list open with its ticks.
    if (!chosen) return;
    QString path = *chosen;
    // Only a name with no suffix gets .pdf added; a name with another suffix is kept, e.g. out.txt
    // stays out.txt.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    // The PDF uses the printer's page with the wider margins of pdfLayout, not the printer's own
    // margins.
    const PdfWritten written = WriteReportPdf(report(), path, pdfLayout(*printer_));
    switch (written.result) {
    case PaintResult::Ok:
        accept();
        return;
    case PaintResult::PageTooSmall:
        ShowText(this, Q(print_texts::kPageTooSmall(lang)), lang, Icon::Error);
        return;
    case PaintResult::DeviceFailed:
        // %1 gets the path with the platform's separators, and %2 the reason WriteReportPdf
        // returned.
        ShowText(this,
                 Q(print_texts::kCannotSavePdf(lang))
                     .arg(QDir::toNativeSeparators(path), written.reason),
                 lang, Icon::Error);
        return;
    }
}

} // namespace korvel::gui
