/*
 * Draws the toolbar pictures in code from a static map of command keys to drawing functions, each
 * of which draws on a 24 × 24 grid. ToolbarImage looks the key up, scales a painter onto a
 * transparent ARGB image of the requested size, sets the default ink pen and calls the function.
 * ToolbarIcon builds an icon from the 24 and 48 pixel images of one key. Small helpers draw the
 * shapes that several pictures share: a page with a folded corner, a handheld radio and an arrow.
 * A key missing from the map gives a null image and an empty icon.
 */
#include "app/gui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace korvel::gui {
namespace {

// Every picture is drawn on a 24 × 24 grid.
using Draw = std::function<void(QPainter&)>;

// These are the shared colours, which helpers and drawings set as brush or pen; kInk is also the
// default pen that ToolbarImage sets.
const QColor kInk(0x1f, 0x3a, 0x5f);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kAccent(0x2b, 0x7b, 0xc0);
const QColor kWarm(0xe0, 0x8a, 0x1e);
const QColor kRed(0xc0, 0x39, 0x2b);

// Draws a page 14 wide and 20 tall with a folded top right corner. With the defaults (5, 2) it
// spans x 5 to 19 and y 2 to 22, centred on the grid. It leaves kPaper as the brush.
void page(QPainter& p, int x = 5, int y = 2) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + 10, y);
    path.lineTo(x + 14, y + 4);
    path.lineTo(x + 14, y + 20);
    path.lineTo(x, y + 20);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(x + 10, y, x + 10, y + 4);
    p.drawLine(x + 10, y + 4, x + 14, y + 4);
}

// Draws a radio body 8 wide from y 7 to 22, an antenna rising from x + 2 up to y 2, and a
// paper-coloured display. It leaves kPaper as the brush, so a drawing that fills after it sets its
// own brush.
void radio(QPainter& p, int x) {
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(x, 7, 8, 15), 2, 2);
    p.drawLine(x + 2, 7, x + 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + 1.5, 9, 5, 4));
}

// The head points at toX because d runs against the direction of travel. For fromX 12 and toX 22,
// d is -4 and the two head strokes go back to (18, 10) and (18, 18). The pen set here stays on the
// painter for whatever is drawn next.
void arrow(QPainter& p, int fromX, int toX, int y, const QColor& c) {
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(fromX, y, toX, y);
    const int d = toX > fromX ? -4 : 4;
    p.drawLine(toX, y, toX + d, y - 4);
    p.drawLine(toX, y, toX + d, y + 4);
}

const std::map<QString, Draw>& drawings() {
    // The table is built once, on the first call, and keys are matched exactly.
    static const std::map<QString, Draw> table = {
        {QStringLiteral("新建"),
         [](QPainter& p) {
             page(p);
             p.setPen(QPen(kAccent, 2));
             p.drawLine(12, 9, 12, 17);
             p.drawLine(8, 13, 16, 13);
         }},
        {QStringLiteral("打开"),
         [](QPainter& p) {
             p.setBrush(kWarm);
             p.drawRect(QRectF(2, 6, 8, 3));
             p.drawRect(QRectF(2, 8, 19, 13));
             p.setBrush(QColor(0xf5, 0xc1, 0x6c));
             // The flap is slanted so that it sits over the back of the folder like an open cover.
             QPolygonF flap({{5, 12}, {22, 12}, {19, 21}, {2, 21}});
             p.drawPolygon(flap);
         }},
        {QStringLiteral("保存"),
         [](QPainter& p) {
             p.setBrush(kAccent);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(7, 3, 10, 6));
             p.drawRect(QRectF(6, 13, 12, 8));
         }},
        {QStringLiteral("打印"),
         [](QPainter& p) {
             p.setBrush(kPaper);
             p.drawRect(QRectF(7, 2, 10, 7));
             p.setBrush(QColor(0x88, 0x99, 0xaa));
             p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(7, 14, 10, 8));
         }},
        {QStringLiteral("ReadRadio"),
         [](QPainter& p) {
             radio(p, 2);
             arrow(p, 12, 22, 14, kAccent); // from the radio to the PC
         }},
        {QStringLiteral("WriteRadio"),
         [](QPainter& p) {
             radio(p, 14);
             arrow(p, 2, 12, 14, kRed); // from the PC to the radio
         }},
        {QStringLiteral("KORVEL"), // the program's own icon
         [](QPainter& p) {
             p.setBrush(QColor(0x2b, 0x6a, 0x9a));
             p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
             // The radio at x 8 spans 8 to 16, which centres it on the rounded square's 1 to 23.
             radio(p, 8);
         }},
        {QStringLiteral("MWriteRadio"),
         [](QPainter& p) {
             // The two radios at 10 and 16 overlap by two units, and the arrow ends at 9, just
             // left of the first.
             radio(p, 10);
             radio(p, 16);
             arrow(p, 1, 9, 14, kRed);
         }},
        {QStringLiteral("CommSet"),
         [](QPainter& p) {
             p.setBrush(kInk);
             QPolygonF plug({{3, 7}, {21, 7}, {18, 17}, {6, 17}});
             p.drawPolygon(plug);
             p.setBrush(kPaper);
             // The pin holes sit in two rows: four at x 7.5 to 16.5 and three at 9 to 15, each row
             // centred on x 12.
             for (int i = 0; i < 4; ++i)
                 p.drawEllipse(QPointF(7.5 + i * 3, 10.5), 1, 1);
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(9 + i * 3, 13.5), 1, 1);
         }},
        {QStringLiteral("CHCut"),
         [](QPainter& p) {
             p.setPen(QPen(kInk, 2));
             p.drawLine(7, 3, 16, 15);
             p.drawLine(17, 3, 8, 15);
             // The handles are drawn as rings, outline only.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(7, 18), 3, 3);
             p.drawEllipse(QPointF(17, 18), 3, 3);
         }},
        {QStringLiteral("CHCopy"),
         [](QPainter& p) {
             page(p, 3, 2);
             // The second page is drawn over the first, offset by (5, 2), so the front page hides
             // part of the back one.
             page(p, 8, 4);
         }},
        {QStringLiteral("CHPaste"),
         [](QPainter& p) {
             p.setBrush(kWarm);
             p.drawRoundedRect(QRectF(3, 4, 14, 18), 2, 2);
             p.setBrush(kInk);
             p.drawRect(QRectF(7, 2, 6, 4));
             page(p, 9, 8);
         }},
        {QStringLiteral("CHDelete"),
         [](QPainter& p) {
             p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(6, 6, 18, 18);
             p.drawLine(18, 6, 6, 18);
         }},
        {QStringLiteral("删除"),
         [](QPainter& p) {
             p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(7, 7, 17, 17);
             p.drawLine(17, 7, 7, 17);
         }},
        {QStringLiteral("About"),
         [](QPainter& p) {
             p.setBrush(kAccent);
             p.drawEllipse(QRectF(2, 2, 20, 20));
             p.setPen(QPen(kPaper, 2.5, Qt::SolidLine, Qt::RoundCap));
             // With the paper pen, the point and the short line give a dot over a stem inside the
             // circle.
             p.drawPoint(12, 7);
             p.drawLine(12, 11, 12, 17);
         }},
    };
    return table;
}

} // namespace

QImage ToolbarImage(const QString& key, int size) {
    const auto& table = drawings();
    const auto it = table.find(key);
    if (it == table.end()) return {};
    // The image is premultiplied ARGB with a transparent fill, so anti-aliased edges blend with
    // whatever lies beneath the icon.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 24-unit grid onto size pixels: at 48, each unit is 2 pixels and a 1.2 pen
    // is 2.4 pixels wide.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(kInk, 1.2));
    it->second(p);
    // The painter is ended before the image is returned, so all drawing is finished in it.
    p.end();
    return image;
}

QIcon ToolbarIcon(const QString& key) {
    QIcon icon;
    // QIcon picks whichever of the two sizes suits the size it is drawn at. A missing key returns
    // at the first size, before any pixmap is added.
    for (int size : {24, 48}) {
        const QImage image = ToolbarImage(key, size);
        if (image.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace korvel::gui
