// Small readers of widget contents shared by the window suites.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QTest>

namespace korvel::test {

// The entries of a list, in order.
inline QStringList ComboEntries(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Moves a pick list to entry `index` with the arrow keys, as a user does.
inline bool PickWithKeys(QComboBox* list, int index) {
    if (index < 0 || index >= list->count()) return false;
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
    return list->currentIndex() == index;
}

} // namespace korvel::test
