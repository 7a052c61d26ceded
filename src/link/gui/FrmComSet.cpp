/*
 * Builds the port window: a combo box of serial ports whose item data is each port's number, a
 * remembered_ number that follows the user's pick, and OK, which turns the chosen entry into the
 * stored port. The constructor fills the list and selects the session's port. Unless the session
 * lists the full range, a one-second timer then refills the list and reselects the remembered
 * port. filling_ is raised around every change the code makes to the list, so the change handler
 * leaves remembered_ alone.
 */
#include "link/gui/FrmComSet.h"

#include "app/Startup.h"
#include "app/WindowTexts.h"
#include "app/gui/OkCancelRow.h"
#include "app/gui/QtText.h"
#include "app/gui/frmMain.h"
#include "link/PortChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace korvel::gui {

FrmComSet::FrmComSet(frmMain& main) : QDialog(&main), main_(main) {
    using namespace com_set_texts;
    const Language lang = main_.state().LanguageIndex;
    setObjectName(QStringLiteral("FrmComSet"));
    setWindowTitle(Q(kCaption(lang)));
    label_ = new QLabel(Q(kLabel(lang)));
    label_->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setMinimumWidth(220);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Without this guard, clear() in listPorts drops the index to -1 and would reset
        // remembered_ to 0, so every refresh would lose the user's choice.
        if (filling_) return;
        remembered_ = index < 0 ? 0 : combo_->itemData(index).toInt();
    });
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(TwipsToPixels(100));
    grid->addWidget(label_, 0, 0, Qt::AlignRight);
    grid->addWidget(combo_, 0, 1);
    const OkCancelButtons buttons = AddOkCancelRow(this, grid, 1, lang, QStringLiteral("CommandOK"),
                                                   QStringLiteral("CommandCancel"));
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    connect(ok_, &QPushButton::clicked, this, &FrmComSet::onOk);

    const int first = listPorts();
    // An empty list has nothing to select, so the remembered port starts at 0 rather than the
    // session's port.
    remembered_ = first == 0 ? 0 : main_.session().comPort;
    selectRemembered();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("ReShowComPortTimer"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &FrmComSet::ReShowComPort);
    if (!main_.session().fullRange) timer_->start();
}

int FrmComSet::listPorts() {
    filling_ = true;
    combo_->clear();
    const Session& session = main_.session();
    if (session.fullRange) {
        for (const SerialPortEntry& p : FullRangePorts())
            combo_->addItem(Q(ComName(p.Number)), p.Number);
    } else {
        // The device stands beside the name, so the dealer sees which adapter it is.
        for (const SerialPortEntry& p : session.portsPresent()) {
            QString text = Q(ComName(p.Number));
            if (!p.Device.empty()) text += QStringLiteral("   ") + Q(p.Device);
            if (!p.Description.empty()) text += QStringLiteral("  (") + Q(p.Description) + ')';
            combo_->addItem(text, p.Number);
        }
    }
    filling_ = false;
    return combo_->count() == 0 ? 0 : combo_->itemData(0).toInt();
}

void FrmComSet::selectRemembered() {
    PortList shown;
    for (int i = 0; i < combo_->count(); ++i)
        shown.push_back({combo_->itemData(i).toInt(), {}, {}});
    const auto index = PortSelection(shown, remembered_);
    filling_ = true;
    // PortSelection picks the listed entry that matches remembered_. With no match the box shows
    // no selection and remembered_ becomes 0, so a port that has vanished is not kept.
    combo_->setCurrentIndex(index ? static_cast<int>(*index) : -1);
    filling_ = false;
    remembered_ = index ? shown[*index].Number : 0;
}

void FrmComSet::ReShowComPort() {
    listPorts();
    selectRemembered();
}

void FrmComSet::onOk() {
    Session& session = main_.session();
    std::optional<std::string> entry;
    if (combo_->currentIndex() >= 0) {
        // The entry's own text up to the device shown beside it.
        const QString text = combo_->currentText();
        // Keeps only the text before the first space, dropping the device and description that
        // listPorts appended.
        entry = U(text.section(QLatin1Char(' '), 0, 0));
    }
    const PortOk chosen = PortChosen(entry);
    session.comPort = chosen.comPort;
    // The session always takes the chosen port, but it is written to the home directory only when
    // PortChosen asks for it.
    if (chosen.store) WriteComPort(session.state.HomeDir, session.comPort);
    main_.UpdateStatusBar();
    accept();
}

void FrmComSet::done(int result) {
    // Accept, reject and closing all end in done, so stopping the timer here keeps it from
    // refilling a closed window.
    timer_->stop(); // however the window closes
    QDialog::done(result);
}

} // namespace korvel::gui
