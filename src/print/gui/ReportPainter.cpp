#include "print/gui/ReportPainter.h"

#include "app/gui/QtText.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace korvel::gui {
namespace {

constexpr double kPointStep = 0.5;

// The three fonts of the report at one size, measured on the device.
enum FontRole { kTitleFont, kBodyFont, kBoldFont };
struct ReportFonts {
    QFont title, body, bold;
    static FontRole roleOf(const PrintLine& line) {
        return line.font == PrintFont::Title ? kTitleFont : line.bold ? kBoldFont : kBodyFont;
    }
    const QFont& operator[](FontRole role) const {
        return role == kTitleFont ? title : role == kBoldFont ? bold : body;
    }
};

ReportFonts fontsAt(double bodyPoints) {
    // The face is the system's default; only sizes and weight are set.
    QFont base = QGuiApplication::font();
    // Whole glyphs only: a ligature ("ff" as one glyph) would hide the words of
    // the report from a search in the PDF.
    base.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    ReportFonts f{base, base, base};
    f.title.setPointSizeF(bodyPoints * kTitlePoints / kBodyPoints);
    f.title.setBold(true);
    f.body.setPointSizeF(bodyPoints);
    f.bold.setPointSizeF(bodyPoints);
    f.bold.setBold(true);
    return f;
}

// "Ag" and every other character of the report beyond ASCII, once: a line of
// it is as tall as any line of the report, whichever faces its characters
// come from (a Chinese text is drawn from another face than a Latin one, with
// a taller box).
QString probeText(const PrintedReport& report) {
    QString probe = QStringLiteral("Ag");
    QSet<QChar> seen;
    for (const PrintPage& page : report.pages)
        for (const PrintLine& line : page.lines)
            for (const PrintItem& item : line.items)
                for (QChar c : Q(item.text))
                    if (c.unicode() > 0x7F && !seen.contains(c)) {
                        seen.insert(c);
                        probe += c;
                    }
    return probe;
}

// The height and ascent of one line of a font.
struct LineMetrics {
    double height = 0, ascent = 0, blank = 0;
};
LineMetrics metricsOf(const QFont& font, QPaintDevice* device, const QString& probeText) {
    QTextLayout probe(probeText, font, device);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(std::numeric_limits<double>::max() / 4); // one line, however long
    probe.endLayout();
    const QFontMetricsF fm(font, device);
    LineMetrics m;
    m.height = std::max(fm.lineSpacing(), line.height());
    m.ascent = std::max(fm.ascent(), line.ascent());
    m.blank = fm.horizontalAdvance(QLatin1Char(' '));
    return m;
}

struct PlacedText {
    QString text;
    QPointF baseline;
    FontRole font;
};
struct PlacedPage {
    std::vector<PlacedText> texts;
};

// Splits a text into pieces no wider than `width`, at word boundaries where it
// can, anywhere else.
QStringList wrapped(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList pieces;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        pieces << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return pieces;
}

// Places every text of the report at one size; nothing when a page cannot
// hold its lines or a line its texts.
std::optional<std::vector<PlacedPage>>
placeAll(const PrintedReport& report, const ReportFonts& fonts, QPaintDevice* device, QSizeF area) {
    const QString probe = probeText(report);
    const LineMetrics title = metricsOf(fonts.title, device, probe);
    const LineMetrics body = metricsOf(fonts.body, device, probe);
    const LineMetrics bold = metricsOf(fonts.bold, device, probe);
    const auto metrics = [&](const PrintLine& l) -> const LineMetrics& {
        return l.font == PrintFont::Title ? title : l.bold ? bold : body;
    };
    const double width = area.width();
    // The page number's line must end on the page.
    const double footerTop = std::min(kFooterTop * area.height(), area.height() - body.height);
    if (footerTop <= kHeaderTop * area.height()) return std::nullopt;

    std::vector<PlacedPage> pages;
    for (const PrintPage& page : report.pages) {
        PlacedPage placed;
        double top = kHeaderTop * area.height();
        for (const PrintLine& line : page.lines) {
            const FontRole role = ReportFonts::roleOf(line);
            const QFont& font = fonts[role];
            const LineMetrics& m = metrics(line);
            const QFontMetricsF fm(font, device);
            int linesUsed = 1;
            double rightOfLast = -1; // the right edge of the last text placed on this line
            for (std::size_t i = 0; i < line.items.size(); ++i) {
                const PrintItem& item = line.items[i];
                const QString text = Q(item.text);
                if (text.isEmpty()) continue;
                const double textWidth = fm.horizontalAdvance(text);
                double x = item.centred ? item.x * width - textWidth / 2 : item.x * width;
                if (rightOfLast >= 0) x = std::max(x, rightOfLast + m.blank);
                if (x < 0) return std::nullopt;
                const bool last = i + 1 == line.items.size();
                // The only text of a line (the date) ends at the right edge
                // rather than break where there is room on the line.
                if (line.items.size() == 1 && !item.centred && x + textWidth > width)
                    x = std::max(0.0, width - textWidth);
                if (x + textWidth <= width) {
                    placed.texts.push_back({text, {x, top + m.ascent}, role});
                    rightOfLast = x + textWidth;
                    continue;
                }
                // Only the last text of a line may continue below; one that
                // has no room to start does not fit at this size either.
                if (!last || item.centred || width - x < 4 * m.blank) return std::nullopt;
                const QStringList pieces = wrapped(text, font, device, width - x);
                for (int k = 0; k < pieces.size(); ++k) {
                    if (fm.horizontalAdvance(pieces[k]) > width - x) return std::nullopt;
                    placed.texts.push_back({pieces[k], {x, top + k * m.height + m.ascent}, role});
                }
                linesUsed = std::max(1, static_cast<int>(pieces.size()));
            }
            top += linesUsed * m.height;
            if (top > footerTop) return std::nullopt;
        }
        const QString footer = Q(page.footer);
        const double footerWidth = QFontMetricsF(fonts.body, device).horizontalAdvance(footer);
        if (footerWidth > width) return std::nullopt;
        placed.texts.push_back(
            {footer, {(width - footerWidth) / 2, footerTop + body.ascent}, kBodyFont});
        pages.push_back(std::move(placed));
    }
    return pages;
}

// The title keeps its size in proportion to the body unless it is wider than
// the page; then it alone becomes smaller, so that a long title does not
// shrink every other text with it.
void narrowTitle(const PrintedReport& report, QFont& title, QPaintDevice* device, double width) {
    double widest = 0;
    const QFontMetricsF fm(title, device);
    for (const PrintPage& page : report.pages)
        for (const PrintLine& line : page.lines)
            if (line.font == PrintFont::Title)
                for (const PrintItem& item : line.items)
                    widest = std::max(widest, fm.horizontalAdvance(Q(item.text)));
    if (widest <= width) return;
    // Quarter points, rounded down, leave the title inside the width.
    const double points = std::floor(title.pointSizeF() * width / widest * 4) / 4;
    title.setPointSizeF(std::max(points, 1.0));
}

QSizeF printableArea(QPagedPaintDevice& device) {
    // Painting starts at the printable area's top left corner.
    return device.pageLayout().paintRectPixels(device.logicalDpiX()).size().toSizeF();
}

struct Chosen {
    double points = 0;
    ReportFonts fonts;
    std::vector<PlacedPage> pages;
};

std::optional<Chosen> choose(const PrintedReport& report, QPagedPaintDevice& device) {
    const QSizeF area = printableArea(device);
    for (double points = kBodyPoints; points >= kMinBodyPoints - 1e-9; points -= kPointStep) {
        Chosen c{points, fontsAt(points), {}};
        narrowTitle(report, c.fonts.title, &device, area.width());
        if (auto pages = placeAll(report, c.fonts, &device, area)) {
            c.pages = std::move(*pages);
            return c;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ReportFontPoints(const PrintedReport& report, QPagedPaintDevice& device) {
    const auto c = choose(report, device);
    if (!c) return std::nullopt;
    return c->points;
}

PaintResult PaintReport(const PrintedReport& report, QPagedPaintDevice& device) {
    if (report.pages.empty()) return PaintResult::Ok;
    const auto chosen = choose(report, device);
    if (!chosen) return PaintResult::PageTooSmall;
    QPainter painter;
    if (!painter.begin(&device)) return PaintResult::DeviceFailed;
    painter.setPen(Qt::black);
    bool first = true;
    for (const PlacedPage& page : chosen->pages) {
        if (!first && !device.newPage()) {
            painter.end();
            return PaintResult::DeviceFailed;
        }
        first = false;
        for (const PlacedText& t : page.texts) {
            painter.setFont(chosen->fonts[t.font]);
            painter.drawText(t.baseline, t.text);
        }
    }
    return painter.end() ? PaintResult::Ok : PaintResult::DeviceFailed;
}

PdfWritten WriteReportPdf(const PrintedReport& report, const QString& path,
                          const QPageLayout& layout) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {PaintResult::DeviceFailed, file.errorString()};
    PaintResult painted = PaintResult::Ok;
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(layout);
        pdf.setCreator(QStringLiteral("KORVEL"));
        // The report's title names the file in a PDF viewer.
        if (!report.pages.empty() && !report.pages.front().lines.empty() &&
            !report.pages.front().lines.front().items.empty())
            pdf.setTitle(Q(report.pages.front().lines.front().items.front().text));
        painted = PaintReport(report, pdf);
    }
    if (painted != PaintResult::Ok) {
        file.cancelWriting();
        return {painted, file.errorString()};
    }
    if (!file.commit()) return {PaintResult::DeviceFailed, file.errorString()};
    return {};
}

std::string PrintedAtNow() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return PrintedAtText(U(locale.toString(now.date(), QLocale::ShortFormat)),
                         U(locale.toString(now.time(), QLocale::ShortFormat)));
}

} // namespace korvel::gui
