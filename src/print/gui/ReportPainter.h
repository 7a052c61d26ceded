// Paints the printed report on a printer or into a PDF file. Every text stands
// where its page puts it, as fractions of the printable area; the renderer
// measures the texts in the font it prints with and uses the largest size of
// at most 10 points with which every page holds its lines above the page
// number and every line holds its texts within the width (a title keeps its
// proportion to that size unless it is wider than the page; then it alone is
// smaller). A text that starts before the one to its left has ended moves
// right to one blank after it; the only text of a line that runs past the
// right edge moves left to end there; the last of several texts too long for
// the line continues on the lines below it, at the same column.
#pragma once

#include "print/PrintReport.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;
class QPageLayout;

namespace korvel::gui {

// The smallest body size tried, in points; below it the page is too small.
inline constexpr double kMinBodyPoints = 4;

// The body size in points the report prints with on that device's page, or
// nothing when the page is too small even for the smallest size.
std::optional<double> ReportFontPoints(const PrintedReport& report, QPagedPaintDevice& device);

enum class PaintResult { Ok, PageTooSmall, DeviceFailed };
// Paints every page (the device must not have been painted on yet). An empty
// report paints nothing.
PaintResult PaintReport(const PrintedReport& report, QPagedPaintDevice& device);

// Writes the report into a PDF file with that page layout, replacing the file
// only once the whole report is written. `reason` says why the file could not
// be written (DeviceFailed), in the system's words.
struct PdfWritten {
    PaintResult result = PaintResult::Ok;
    QString reason;
};
PdfWritten WriteReportPdf(const PrintedReport& report, const QString& path,
                          const QPageLayout& layout);

// The header's date and time now, in the system's short formats.
std::string PrintedAtNow();

} // namespace korvel::gui
