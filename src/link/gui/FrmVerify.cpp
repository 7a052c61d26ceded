/*
 * Lays out a summary line, a read-only table with one row per difference and three columns, and a
 * Close button that accepts. The file and radio values shown in the cells come from ShownValues,
 * while each cell's tooltip keeps the stored value whole. The field column shows the field's name
 * in both the cell and its tooltip. An empty list leaves only the summary: the table is hidden and
 * the window is sized to its contents.
 */
#include "link/gui/FrmVerify.h"

#include "app/gui/QtText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvel::gui {

FrmVerify::FrmVerify(const std::vector<FieldDifference>& differences, Language lang,
                     QWidget* parent)
    : QDialog(parent) {
    using namespace verify_texts;
    setObjectName(QStringLiteral("FrmVerify"));
    setWindowTitle(Q(kCaption(lang)));

    const Message summary = differences.empty()
                                ? Message{Msg::VerifySame}
                                : Message{Msg::VerifyDiffers, {std::to_string(differences.size())}};
    summary_ = new QLabel(Q(FormatMessage(summary, lang)));
    summary_->setObjectName(QStringLiteral("Label1"));

    grid_ = new QTableWidget(static_cast<int>(differences.size()), 3);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels(
        {Q(kFieldColumn(lang)), Q(kFileColumn(lang)), Q(kRadioColumn(lang))});
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // One line a row: a value too long for its column is cut with "…", and
    // its tip holds it whole, exactly as stored.
    grid_->setWordWrap(false);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const FieldDifference& d = differences[static_cast<std::size_t>(row)];
        const auto [file, radio] = ShownValues(d);
        // The first of each pair is what the cell shows; the second is what its tooltip holds.
        const std::pair<const std::string*, const std::string*> cells[] = {
            {&d.field, &d.field}, {&file, &d.file}, {&radio, &d.radio}};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(Q(*cells[column].first));
            item->setToolTip(Q(*cells[column].second));
            grid_->setItem(row, column, item);
        }
    }
    grid_->resizeColumnsToContents();
    grid_->setVisible(!differences.empty());

    close_ = new QPushButton(Q(kCloseCaption(lang)));
    close_->setObjectName(QStringLiteral("CommandClose"));
    close_->setDefault(true);
    help_ = new QPushButton(Q(kHelpCaption(lang)));
    help_->setObjectName(QStringLiteral("CommandHelp"));
    help_->setVisible(false); // no help file is used
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    layout->addLayout(buttons);
    // With no differences the window takes its own size hint, widened to at least 5000 twips.
    // Otherwise a starting size of 9000 by 4500 twips gives the table room.
    resize(differences.empty() ? sizeHint().expandedTo(QSize(TwipsToPixels(5000), 0))
                               : QSize(TwipsToPixels(9000), TwipsToPixels(4500)));
}

} // namespace korvel::gui
