// Small readers of widget contents shared by the window suites.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace korvel::test {

// The entries of a list, in order.
inline QStringList ComboEntries(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace korvel::test
