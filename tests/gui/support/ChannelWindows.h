// The channel grid standing alone, as the main window would hold it: the
// program state with the channel windows and the message boxes plugged into
// the channel operations, scripted dialogs, and helpers that press keys and
// click cells as a user does.
#pragma once

#include "app/gui/MessageNotifier.h"
#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/frmCommChInfo.h"
#include "model/ProgramState.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace korvel::test {

class ChannelWindows {
public:
    explicit ChannelWindows(Language lang = Language::English);
    ~ChannelWindows();

    // Creates the grid (group 1, row 1, column 1), shows and activates it.
    gui::frmCommChInfo& open();
    gui::frmCommChInfo& grid() { return *grid_; }
    QTableWidget* table() const;
    // The grid's editor or the dialog's control of that object name.
    template <typename T> T* control(const char* name) const {
        return grid_->findChild<T*>(QString::fromLatin1(name));
    }
    gui::FrmCHInfoEdit* dialog() const { return grid_->editDialog(); }
    template <typename T> T* dialogControl(const char* name) const {
        return dialog() ? dialog()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // A channel at a position of group 1, made as the grid makes it.
    void addChannel(int position, const char* rx);
    // The record of channel `number`, or nullptr.
    const ChannelRecord* channel(int number) const;
    QString cell(int row, int column) const { return grid_->cellText(row, column); }

    // User actions. Keys go to the widget that has the focus.
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString& text);
    QWidget* focus() const;
    // Opens the dialog through the grid's button and waits until it is active.
    gui::FrmCHInfoEdit& openDialog();
    // Clicks a widget in its middle.
    void click(QWidget* w);

    ProgramState state;
    ScriptedDialogs dialogs;
    QStringList warnings() const; // the texts of the messages shown so far

private:
    gui::ChannelWindowViews views_;
    gui::MessageNotifier messages_{state, nullptr};
    std::unique_ptr<gui::frmCommChInfo> grid_;
};

} // namespace korvel::test
