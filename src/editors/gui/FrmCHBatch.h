// Batch channel edit: writes the chosen channel fields into a range of
// channels in one go (stepped frequencies, stepped or random tones, one value
// for every channel of the other fields). The value frame holds the values,
// the item frame the boxes that choose which fields take part (remembered in
// BatchFun.ini); CommandFun switches between the two. Apply leaves the window
// open, and the channel windows behind it show the result at once.
#pragma once

#include "editors/BatchApply.h"
#include "editors/BoundRows.h"
#include "model/ProgramState.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace korvel::gui {

class FrmCHBatch : public QDialog {
    Q_OBJECT
public:
    FrmCHBatch(ProgramState& state, QWidget* parent);

    // Fills the value lists in the current language.
    void InitShowList();
    // Every caption from the language file, and the frame of the current mode.
    void ChangShowByLanguage();
    // Each item's controls show when the item takes part.
    void ShowBatchFun();
    // The values every opening starts with.
    void SetShowData();

    // The window's choices as the batch engine takes them.
    BatchParams params() const;
    // True while the item frame is shown.
    bool showsItemFrame() const { return itemMode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRange();
    QWidget* buildValueFrame();
    QWidget* buildItemFrame();
    void bindTextBoxes();

    // The controls show `p`'s choices and texts.
    void showParams(const BatchParams& p);
    // Enable states from the choices made.
    void showEnabled();
    void showItem(const BoundRow& row);
    // A user's tick of an item box (or Select All / None).
    void storeItem(const BoundRow& row, bool ticked);
    void selectItems(bool ticked);
    void switchFrames();
    void apply();
    void leaveBox(QLineEdit* box);

    template <typename T> T* make(const QString& name);
    template <typename T> T* find(const char* name) const;

    ProgramState& state_;
    BoundRows itemRows_;
    QMap<QString, QWidget*> controls_; // by object name
    QMap<QCheckBox*, const BoundRow*> itemBoxes_;
    QStackedWidget* frames_ = nullptr;
    QWidget* valueFrame_ = nullptr;
    QWidget* itemFrame_ = nullptr;
    QPushButton* fun_ = nullptr;
    bool itemMode_ = false;
};

} // namespace korvel::gui
