/*
 * Shows a ShownList in a combo box with its signals blocked, refilling it only when needed,
 * marking a kept stored value and selecting the shown entry.
 */
#include "editors/gui/ListBoxes.h"

#include "app/gui/QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace korvel::gui {

void ShowInList(QComboBox* list, const ShownList& shown) {
    const QSignalBlocker quiet(list);
    QStringList wanted;
    for (const std::string& entry : shown.entries)
        wanted << Q(entry);
    QStringList present;
    for (int i = 0; i < list->count(); ++i)
        present << list->itemText(i);
    // A list holding a kept stored value is always refilled, so the marking below starts from
    // fresh items.
    if (present != wanted || shown.keepsStoredValue) {
        list->clear();
        list->addItems(wanted);
    }
    if (shown.keepsStoredValue) {
        // The stored value the list does not offer: shown, marked, never written.
        const int kept = list->count() - 1;
        QFont italic = list->font();
        italic.setItalic(true);
        list->setItemData(kept, italic, Qt::FontRole);
        list->setItemData(kept, list->palette().color(QPalette::Disabled, QPalette::Text),
                          Qt::ForegroundRole);
    }
    list->setCurrentIndex(shown.shown);
}

} // namespace korvel::gui
