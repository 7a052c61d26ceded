/*
 * Stands the channel grid up the way the main window would. The constructor plugs the window views
 * and the message notifier into `state.Editor`, and the destructor unplugs them. `open` builds the
 * grid over that state and focuses its table. The other helpers reach the grid's widgets by object
 * name and send real mouse and key events through QTest, so each edit takes the same path a user's
 * would.
 */
#include "support/ChannelWindows.h"

#include "editors/ChannelTable.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace korvel::test {

ChannelWindows::ChannelWindows(Language lang) {
    state.LanguageIndex = lang;
    state.Editor.Views = &views_;
    state.Editor.Notifier = &messages_;
}

ChannelWindows::~ChannelWindows() {
    // The grid is closed and destroyed before the pointers are cleared, because closing may still
    // reach the views or the notifier through the state.
    if (grid_) grid_->close();
    grid_.reset();
    state.Editor.Views = nullptr;
    state.Editor.Notifier = nullptr;
}

gui::frmCommChInfo& ChannelWindows::open() {
    grid_ = std::make_unique<gui::frmCommChInfo>(state, views_);
    grid_->show();
    grid_->activateWindow();
    // Keys reach only the active window, so without this wait the key and type helpers would find
    // no focus.
    if (!QTest::qWaitForWindowActive(grid_.get()))
        QTest::qFail("the channel grid did not become active", __FILE__, __LINE__);
    table()->setFocus();
    return *grid_;
}

QTableWidget* ChannelWindows::table() const {
    return grid_->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
}

void ChannelWindows::addChannel(int position, const char* rx) {
    ApplyChannelEdit(state, 1, position, 1, rx, true);
}

const ChannelRecord* ChannelWindows::channel(int number) const {
    // Only a slot above 0 counts as found; a slot of 0 or below gives nullptr.
    const int slot = FindChannel(state.Config, number);
    return slot > 0 ? &state.Config.channel(slot) : nullptr;
}

void ChannelWindows::clickCell(int row, int column) {
    // Rows are 1-based here: row 1 maps to model row 0. Columns pass through unchanged.
    const QRect r = table()->visualRect(table()->model()->index(row - 1, column));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
}

void ChannelWindows::doubleClickCell(int row, int column) {
    const QRect r = table()->visualRect(table()->model()->index(row - 1, column));
    // A press first selects the cell, then the double click follows, in that order.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, r.center());
}

QWidget* ChannelWindows::focus() const {
    return QApplication::focusWidget();
}

void ChannelWindows::key(Qt::Key k, Qt::KeyboardModifiers mods) {
    QWidget* target = focus();
    if (!target) {
        // qFail only records the failure, so the explicit return keeps the key from going to a
        // null widget.
        QTest::qFail("no widget has the focus", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, k, mods);
}

void ChannelWindows::type(const QString& text) {
    // Key by key to whichever widget has the focus then, as typing does.
    for (const QChar c : text) {
        // The focus is looked up again for each character, because a key may move it, for example
        // into a cell editor that opens.
        QWidget* target = focus();
        if (!target) {
            QTest::qFail("no widget has the focus", __FILE__, __LINE__);
            return;
        }
        QTest::keyClick(target, c.toLatin1());
    }
}

void ChannelWindows::click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

gui::FrmCHInfoEdit& ChannelWindows::openDialog() {
    click(grid_->findChild<QPushButton*>(QStringLiteral("CommandCHInfoEdit")));
    gui::FrmCHInfoEdit* d = dialog();
    if (!d) {
        QTest::qFail("the channel edit dialog did not open", __FILE__, __LINE__);
        // qFail does not stop this helper, and returning would dereference null, so the run ends
        // here.
        std::abort();
    }
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d))
        QTest::qFail("the channel edit dialog did not become active", __FILE__, __LINE__);
    return *d;
}

QStringList ChannelWindows::warnings() const {
    return dialogs.texts();
}

} // namespace korvel::test
