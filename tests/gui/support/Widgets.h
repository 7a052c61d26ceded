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

// A control of a window by its object name; the test fails when there is none.
template <typename T> T* control(QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c) QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
    return c;
}

// Picks an entry of a pick-only list with the arrow keys, as a user does.
inline bool pick(QComboBox* list, const QString& entry) {
    return PickWithKeys(list, list->findText(entry));
}

} // namespace korvel::test
