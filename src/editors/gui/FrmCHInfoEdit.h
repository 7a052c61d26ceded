// The channel edit dialog: every setting of one channel at once, beside the
// channel grid and without blocking it. Moving through the grid's rows shows
// that row's channel here; choosing a channel here moves the grid's row; every
// change goes through ApplyChannelEdit the moment a control changes (no OK,
// no Cancel).
#pragma once

#include "model/ProgramState.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::gui {

class frmCommChInfo;

class FrmCHInfoEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kListCount = 12; // Combo2(0) .. Combo2(11)
    static constexpr int kCheckCount = 3; // Check1(0) .. Check1(2)

    // Load: owned by the grid (a window of its own above it).
    FrmCHInfoEdit(ProgramState& state, frmCommChInfo& grid);
    ~FrmCHInfoEdit() override;

    // Shows the channel again. With `followGrid` the channel list first takes
    // the grid's edit row; without it the grid's row follows the channel list.
    void SetGridEditData(bool followGrid);
    // Captions and entries in the current language, then the channel again.
    void ChangeLanguage();
    // Before a write to the radio: a value still being typed is stored.
    void commitPendingEdit();

    int position() const; // the channel shown, 1..16

signals:
    // The dialog is closing (its grid forgets it).
    void unloaded();

public slots:
    void reject() override; // Esc closes the dialog without storing what is being typed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setCaptions();
    void showChannel(int position);
    void showNoChannel();
    void setEntryEnabled(QWidget* control, bool enabled);
    void showPickList(int index, int slot);
    void showToneList(QComboBox* list, const QString& text, bool enabled);

    void commitFrequency(QLineEdit* box);
    void commitList(int index, bool picked);
    void onCheckClicked(int index, bool checked);
    void apply(int fieldCode, const std::string& value);
    Language lang() const { return state_.LanguageIndex; }

    ProgramState& state_;
    frmCommChInfo& grid_;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr; // channel 1..16
    QLineEdit* Text1 = nullptr;  // RX
    QLineEdit* Text2 = nullptr;  // TX
    std::array<QComboBox*, kListCount> Combo2{};
    std::array<QLabel*, kListCount> listLabels_{};
    QLabel* rxLabel_ = nullptr;
    QLabel* txLabel_ = nullptr;
    std::array<QCheckBox*, kCheckCount> Check1{};
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;

    bool ready_ = false;
    bool committing_ = false;
    QObject* boxLeftWithWindow_ = nullptr;      // the text box the focus left with the window
    QString shownRx_, shownTx_;                 // the box texts as the channel showed them
    std::array<QString, kListCount> shownList_; // the list texts as the channel showed them
    std::array<bool, kListCount> keptEntry_{};  // the list shows an unoffered stored value
};

} // namespace korvel::gui
