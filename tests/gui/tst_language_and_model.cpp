// The language window and the switch it causes in the main window; the model
// window and the band change it starts.
#include "editors/ModFreq.h"
#include "support/RunningProgram.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

using namespace korvel;
using namespace korvel::test;
using gui::Answer;

namespace {

// Object names of the widgets in each MDI subwindow, in the area's list order; tests compare this
// list to see exactly which child windows are open.
QStringList childNames(gui::frmMain& m) {
    QStringList names;
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        names << sub->widget()->objectName();
    return names;
}

// Opens the language window from its menu entry, picks `choice` with the
// keyboard and presses OK (or Cancel).
void chooseLanguage(RunningProgram& p, const QString& choice, bool ok,
                    QStringList* offered = nullptr, QString* caption = nullptr) {
    // The handler is registered before the trigger and runs while the language window is shown
    // modally, which is the only time the offered entries and the caption can be read.
    WhenModalShows([=](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>("Combo1");
        if (offered) *offered = ComboEntries(combo);
        if (caption) *caption = w->windowTitle();
        combo->setFocus();
        // findText matches the name shown, which is in the language in use, so a Chinese program
        // is passed "英语" rather than "English"; QVERIFY2 prints a choice that is not offered.
        const int index = combo->findText(choice);
        QVERIFY2(index >= 0, qPrintable(choice));
        // The choice is reached by key presses, stepping down or up from the current entry until
        // the index matches.
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
        // In this window Command1 is OK and Command2 is Cancel.
        QTest::mouseClick(w->findChild<QPushButton*>(ok ? "Command1" : "Command2"), Qt::LeftButton);
    });
    p.trigger("mnuLanguage");
}

} // namespace

// Drives the language and model windows of a RunningProgram through modal handlers and queued
// message-box replies, then checks the main window and ProgramState.
class LanguageAndModelTest : public QObject {
    Q_OBJECT
private slots:
    void anEnglishSystemOffersOnlyEnglish();
    void aChineseSystemOffersBothInTheCurrentLanguage();
    void switchingClosesAndReopensTheChildWindows();
    void choosingTheLanguageShownChangesNothing();
    void cancelChangesNothing();
    void modelWindowShowsNameAndBand();
    void okWithoutChangeAsksNothing();
    void bandChangeStartsANewDocumentForTheBand();
    void bandChangeCancelledChangesNothing();
    void typedModelNameChangesOnlyTheNameShown();
};

// On an English system only English is offered, and the window caption is English.
void LanguageAndModelTest::anEnglishSystemOffersOnlyEnglish() {
    RunningProgram p("en_US");
    QStringList offered;
    QString caption;
    chooseLanguage(p, "English", true, &offered, &caption);
    QCOMPARE(offered, QStringList{"English"});
    QCOMPARE(caption, QStringLiteral("Set Language"));
    QCOMPARE(p.state().LanguageIndex, Language::English);
}

// On a Chinese system both languages are offered by their Chinese names; once English is chosen,
// the same window lists them by English names, so the names follow the language in use.
void LanguageAndModelTest::aChineseSystemOffersBothInTheCurrentLanguage() {
    RunningProgram p("zh_CN");
    QStringList offered;
    QString caption;
    chooseLanguage(p, "英语", true, &offered, &caption);
    QCOMPARE(offered, (QStringList{"英语", "中文"}));
    QCOMPARE(caption, QStringLiteral("语言设置"));
    QCOMPARE(p.state().LanguageIndex, Language::English);
    // Now in English, the names are English.
    chooseLanguage(p, "Chinese", true, &offered);
    QCOMPARE(offered, (QStringList{"English", "Chinese"}));
    QCOMPARE(p.state().LanguageIndex, Language::Chinese);
}

void LanguageAndModelTest::switchingClosesAndReopensTheChildWindows() {
    RunningProgram p("zh_CN");
    p.trigger("mnuEmbeddedMsg");
    // A QPointer turns null when the old grid is deleted, which lets the test see the grid
    // replaced rather than kept.
    QPointer<QWidget> oldGrid = p.main().ChildWindow("frmCommChInfo");
    QCOMPARE(p.main().ChildWindow("FrmEmbMsg")->windowTitle(), QStringLiteral("嵌入信息"));
    chooseLanguage(p, "英语", true);
    // Menus, tooltips, tree, status bar and caption change at once.
    QCOMPARE(p.action("mnuFile")->text(), QStringLiteral("&File"));
    QCOMPARE(p.action("ReadRadio")->toolTip(), QStringLiteral("Read from Radio"));
    auto* tree = p.main().findChild<QTreeWidget*>("TreeView1");
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Channel Information"));
    QCOMPARE(p.main().findChild<QLabel*>("Panel3")->text(), QStringLiteral("COM3"));
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]"));
    // Every child window closed, and the channel grid opened again.
    QCOMPARE(childNames(p.main()), QStringList{"frmCommChInfo"});
    // QTRY polls because the old grid may be deleted only after events are processed.
    QTRY_VERIFY(oldGrid.isNull());
    // A window opened now shows the new language.
    p.trigger("mnuEmbeddedMsg");
    QCOMPARE(p.main().ChildWindow("FrmEmbMsg")->windowTitle(), QStringLiteral("Embedded Message"));
    QCOMPARE(p.main().languageShown(), Language::English);
}

// Choosing the language already in use keeps the same window object, so nothing is closed and
// reopened.
void LanguageAndModelTest::choosingTheLanguageShownChangesNothing() {
    RunningProgram p("zh_CN");
    p.trigger("mnuEmbeddedMsg");
    QWidget* before = p.main().ChildWindow("FrmEmbMsg");
    chooseLanguage(p, "中文", true);
    QCOMPARE(p.main().ChildWindow("FrmEmbMsg"), before);
    QCOMPARE(p.action("mnuFile")->text(), QStringLiteral("文件&F"));
}

// Cancel keeps Chinese as the language and the Chinese menu text.
void LanguageAndModelTest::cancelChangesNothing() {
    RunningProgram p("zh_CN");
    chooseLanguage(p, "英语", false);
    QCOMPARE(p.state().LanguageIndex, Language::Chinese);
    QCOMPARE(p.action("mnuFile")->text(), QStringLiteral("文件&F"));
}

void LanguageAndModelTest::modelWindowShowsNameAndBand() {
    // Each locale gets its own program; only captions, labels and the button text are translated,
    // while the model entry and band texts stay the same. The handler leaves with Command2, so
    // nothing changes.
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        QStringList seen;
        WhenModalShows([&](QWidget* w) {
            seen << w->windowTitle() << w->findChild<QLabel*>("Label1(0)")->text()
                 << w->findChild<QLabel*>("Label1(1)")->text()
                 << ComboEntries(w->findChild<QComboBox*>("Combo1"))
                 << ComboEntries(w->findChild<QComboBox*>("Combo2"))
                 << w->findChild<QComboBox*>("Combo2")->currentText()
                 << w->findChild<QPushButton*>("Command1")->text();
            QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
        p.trigger("mnuModelInfo");
        // The order matches seen: caption, two labels, the single model entry, the three bands,
        // the band in use and the OK button text.
        const QStringList english{
            "Model Information", "Model",         "Frequency",     "KORVEL", "136 - 174 MHz",
            "200 - 260 MHz",     "400 - 480 MHz", "400 - 480 MHz", "&OK"};
        const QStringList chinese{"机型信息",      "机型",          "频率",
                                  "KORVEL",        "136 - 174 MHz", "200 - 260 MHz",
                                  "400 - 480 MHz", "400 - 480 MHz", "确定(&O)"};
        QCOMPARE(seen, zh ? chinese : english);
    }
}

// OK with the same model and band closes without a message box; the edit and the open window
// remain.
void LanguageAndModelTest::okWithoutChangeAsksNothing() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    p.state().Config.EmbeddedMessage1.set("KEEP", true);
    WhenModalShows([](QWidget* w) {
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.trigger("mnuModelInfo");
    QVERIFY(p.dialogs().shown().empty());
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string("KEEP"));
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
}

// Home selects the first band; after No to the save offer and Ok to the clearing warning, a new
// untitled document is built for 136 - 174 MHz with band code 0 and model T640A, and only the
// channel grid is open.
void LanguageAndModelTest::bandChangeStartsANewDocumentForTheBand() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    p.state().Config.EmbeddedMessage1.set("GONE", true);
    p.dialogs().answer(Answer::No); // the changes are not saved
    // A range warning during the rebuild would show as a message here.
    p.dialogs().answer(Answer::Ok);
    WhenModalShows([](QWidget* w) {
        auto* band = w->findChild<QComboBox*>("Combo2");
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Home);
        QCOMPARE(band->currentText(), QStringLiteral("136 - 174 MHz"));
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.trigger("mnuModelInfo");
    QCOMPARE(p.dialogs().texts(),
             (QStringList{"File has been modify,save it now?", "Frequency data will be cleared."}));
    QCOMPARE(p.dialogs().shown().back().title, QStringLiteral("Warning"));
    QCOMPARE(p.dialogs().shown().back().icon, gui::Icon::Warning);
    const ProgramState& s = p.state();
    QCOMPARE(QString::fromStdString(s.BandText), QStringLiteral("136 - 174 MHz"));
    QCOMPARE(s.BandMin, 136.0);
    QCOMPARE(s.BandMax, 174.0);
    QCOMPARE(s.Config.Model.BandCode, i16(0));
    QCOMPARE(QString::fromStdString(s.CurrentModel), QStringLiteral("T640A"));
    QVERIFY(s.Untitled);
    QCOMPARE(FieldText(s.Config.EmbeddedMessage1), std::string());
    QVERIFY(!s.FreqWarningsOff);
    QCOMPARE(p.main().findChild<QLabel*>("Panel2")->text(),
             QStringLiteral("KORVEL[136 - 174 MHz]"));
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:136 - 174 MHz][File Name:new.dat]"));
    QCOMPARE(childNames(p.main()), QStringList{"frmCommChInfo"});
    // Every channel of the new document lies in the new band.
    for (int i = 1; i <= s.Config.ChannelCount; ++i) {
        const double rx = std::stod(FreqToDisplay(s, s.Config.channel(i).RxFreq));
        QVERIFY2(rx >= 136 && rx <= 174, qPrintable(QString::number(rx)));
    }
    // Warnings are on again, and they reach the user.
    p.dialogs().clear();
    CheckFreq(p.state(), 480.0, 1, true);
    QCOMPARE(p.dialogs().texts(), QStringList{"Frequency is out of range."});
}

// Key Up from 400 - 480 MHz chooses another band; Cancel on the clearing warning keeps the
// configuration, band and open windows.
void LanguageAndModelTest::bandChangeCancelledChangesNothing() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    p.state().Config.EmbeddedMessage1.set("KEEP", true);
    const RadioConfig before = p.state().Config;
    p.dialogs().answer(Answer::No); // the changes are not saved
    p.dialogs().answer(Answer::Cancel);
    WhenModalShows([](QWidget* w) {
        auto* band = w->findChild<QComboBox*>("Combo2");
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Up);
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.trigger("mnuModelInfo");
    QCOMPARE(p.dialogs().texts(),
             (QStringList{"File has been modify,save it now?", "Frequency data will be cleared."}));
    QVERIFY(p.state().Config == before);
    QCOMPARE(QString::fromStdString(p.state().BandText), QStringLiteral("400 - 480 MHz"));
    QCOMPARE(p.state().BandMin, 400.0);
    QVERIFY(p.main().FindWindowByName("FrmEmbMsg"));
}

// Typing over the editable model combo changes only ModelName, which the caption shows; the
// current model and the stored model code stay T640A.
void LanguageAndModelTest::typedModelNameChangesOnlyTheNameShown() {
    RunningProgram p;
    p.dialogs().answer(Answer::Ok);
    WhenModalShows([](QWidget* w) {
        auto* model = w->findChild<QComboBox*>("Combo1");
        model->lineEdit()->selectAll();
        QTest::keyClicks(model->lineEdit(), "DEALER");
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    p.trigger("mnuModelInfo");
    QCOMPARE(QString::fromStdString(p.state().ModelName), QStringLiteral("DEALER"));
    QCOMPARE(QString::fromStdString(p.state().CurrentModel), QStringLiteral("T640A"));
    QCOMPARE(FieldText(p.state().Config.Model.ModelCode), std::string("T640A"));
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[DEALER:400 - 480 MHz][File Name:new.dat]"));
}

KORVEL_GUI_TEST_MAIN(LanguageAndModelTest)
#include "tst_language_and_model.moc"
