/*
 * Creates the localized OK and Cancel buttons, wires Cancel to the dialog's reject, and lays them
 * out as one row spanning both grid columns.
 */
#include "app/gui/OkCancelRow.h"

#include "app/LanguageTables.h"
#include "app/gui/QtText.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace korvel::gui {

OkCancelButtons AddOkCancelRow(QDialog* dialog, QGridLayout* grid, int row, Language lang,
                               const QString& okName, const QString& cancelName,
                               ButtonPlacement placement) {
    OkCancelButtons b;
    b.ok = new QPushButton(Q(kOkCaption(lang)));
    b.ok->setObjectName(okName);
    b.cancel = new QPushButton(Q(kCancelCaption(lang)));
    b.cancel->setObjectName(cancelName);
    // Auto-default on both lets Enter press whichever button has focus; otherwise OK, as default,
    // takes it.
    b.ok->setAutoDefault(true);
    b.cancel->setAutoDefault(true);
    b.ok->setDefault(true);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    // Right puts the stretch before both buttons; Apart puts it between them.
    if (placement == ButtonPlacement::Right) buttons->addStretch();
    buttons->addWidget(b.ok);
    if (placement == ButtonPlacement::Apart) buttons->addStretch();
    buttons->addWidget(b.cancel);
    grid->addLayout(buttons, row, 0, 1, 2);
    return b;
}

} // namespace korvel::gui
