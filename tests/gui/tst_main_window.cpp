// The main window: menus, toolbar tooltips, tree, status bar and caption in
// both languages; child windows (one of each); the tree pane and its splitter.
#include "app/MainTexts.h"
#include "app/gui/QtText.h"
#include "support/RunningProgram.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace korvel;
using namespace korvel::test;

namespace {

// Searches only the root and its direct children for the node whose Qt::UserRole data equals key,
// returning nullptr when none matches; the tree must already hold a top-level item, since the root
// is taken as topLevelItem(0) unchecked.
QTreeWidgetItem* treeNode(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (root->data(0, Qt::UserRole).toString() == key) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
    return nullptr;
}

void clickTreeNode(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* item = treeNode(tree, key);
    // QVERIFY2 records the failure and returns only from this helper, so a missing key skips the
    // click while the calling test goes on.
    QVERIFY2(item, qPrintable(key));
    // visualItemRect is in viewport coordinates, which is why the click goes to tree->viewport()
    // rather than to the tree; clicking runs the tree's own mouse handling as a user's click
    // would.
    const QRect r = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

// Lists the object names of the widgets inside the MDI subwindows in subWindowList's default
// creation order, so tests can compare the open editors as an ordered list.
QStringList childNames(gui::frmMain& m) {
    QStringList names;
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        names << sub->widget()->objectName();
    return names;
}

} // namespace

// Each slot starts its own RunningProgram, so no windows, document state or queued dialog answers
// carry from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusCarryTheirNamesCaptionsAndVisibility_data();
    void menusCarryTheirNamesCaptionsAndVisibility();
    void toolbarTooltipsFollowTheMenuCaptions();
    void treeListsTheEditorsInOrder();
    void statusBarAndCaption();
    void eachEditorOpensOnceFromMenuAndTree();
    void rootNodeDoesNothing();
    void toolbarNewDiscardsWithoutAQuestion();
    void closeAllWindows();
    void channelClipboardShowsOnlyWhenAsked();
    void treePaneClosesAndReopens();
    void splitterKeepsTheTreePaneAtLeast300Twips();
    void viewMenuTogglesToolbarAndStatusBar();
    void testDataEntriesOnlyInTestMode();
    void aboutBoxOfTheLanguage();
    void exitAsksNothing();
};

// Runs the menu test once per locale; the expected language is then read from the started
// program's state rather than assumed from the locale string.
void MainWindowTest::menusCarryTheirNamesCaptionsAndVisibility_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_US";
    QTest::newRow("Chinese") << "zh_CN";
}

void MainWindowTest::menusCarryTheirNamesCaptionsAndVisibility() {
    QFETCH(QString, locale);
    RunningProgram p(locale.toStdString());
    // Every expectation below follows this LanguageIndex, so the test checks consistency with
    // whatever language the program settled on.
    const Language lang = p.state().LanguageIndex;
    // A few captions spelled out, so a slip in the table shows here too.
    struct Spot {
        const char* name;
        const char* english;
        const char* chinese;
    };
    for (const Spot& s :
         {Spot{"mnuFile", "&File", "文件&F"}, Spot{"mnuEdit", "&Edit", "编辑(E)"},
          Spot{"mnuDTMF", "&DTMF", "DTMF(双音多频)(&D)"},
          Spot{"MnuCHPaste", "Paste(&V)", "粘帖(&V)"}, Spot{"mnuComm", "Set &COM", "串口设置(&C)"},
          Spot{"mnuHelpAbout", "&About KORVEL", "关于 KORVEL(&A)"}}) {
        QAction* a = p.action(s.name);
        QCOMPARE(a->text(), QString::fromUtf8(lang == Language::Chinese ? s.chinese : s.english));
    }
    // Any entry of MainMenuEntries not named here must be visible, so a new entry that starts
    // hidden has to be added to this set.
    const QSet<QString> hidden = {"mnuFleetSync",
                                  "mnuTestFre",
                                  "mnuTest",
                                  "mnuMWriteToRadio",
                                  "mnuTools",
                                  "mnuRadioInfo",
                                  "mnuSetRadioInfo",
                                  "mnuWindowTileHorizontal",
                                  "mnuWindowTileVertical",
                                  "mnuWindowArrangeIcons",
                                  "mnuHelpTopic",
                                  "mnuTestData"}; // outside test mode
    // "mnuCHEdit" shows: the channel grid opened at start is the active window.
    for (const MenuEntry& e : MainMenuEntries()) {
        const QString name = gui::Q(e.name);
        QAction* a = p.action(name);
        // Every entry, separators included, must exist as an action carrying its object name.
        QVERIFY2(a, qPrintable(name));
        // Separators have no caption or meaningful visibility, so only real entries get those two
        // checks.
        if (!e.isSeparator()) QCOMPARE(a->text(), gui::Q(e.caption(lang)));
        if (!e.isSeparator()) QCOMPARE(a->isVisible(), !hidden.contains(name));
    }
    // The menu bar shows the top-level menus in order.
    QStringList bar;
    // menuBar()->actions() keeps insertion order; top-level menus that are hidden are dropped so
    // the list matches what the user sees.
    for (QAction* a : p.main().menuBar()->actions())
        if (a->isVisible()) bar << a->objectName();
    QCOMPARE(bar, (QStringList{"mnuFile", "mnuModel", "mnuCHEdit", "mnuEdit", "mnuProgram",
                               "mnuSet", "mnuView", "mnuWindow", "mnuHelp"}));
}

void MainWindowTest::toolbarTooltipsFollowTheMenuCaptions() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        // Object names such as "新建" are the same in both locales; only captions and tooltips
        // change with the language.
        auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
        QStringList visible;
        for (QAction* a : bar->actions())
            if (a->isVisible()) visible << a->objectName();
        // The channel clipboard buttons show: the channel grid is the active window.
        QCOMPARE(visible, (QStringList{"新建", "打开", "保存", "打印", "Undo", "Redo", "ReadRadio",
                                       "CommSet", "WriteRadio", "CHCut", "CHCopy", "CHPaste",
                                       "CHDelete", "About"}));
        // Tooltips are compared to the menu captions without their accelerator markers, e.g. "Set
        // &COM" against "Set COM" and "串口设置(&C)" against "串口设置(C)".
        QCOMPARE(p.action("ReadRadio")->toolTip(),
                 zh ? QStringLiteral("从对讲机读取数据(R)") : QStringLiteral("Read from Radio"));
        QCOMPARE(p.action("新建")->toolTip(),
                 zh ? QStringLiteral("新建(N)") : QStringLiteral("New"));
        QCOMPARE(p.action("CommSet")->toolTip(),
                 zh ? QStringLiteral("串口设置(C)") : QStringLiteral("Set COM"));
        QCOMPARE(p.action("About")->toolTip(),
                 zh ? QStringLiteral("关于 KORVEL(A)") : QStringLiteral("About KORVEL"));
        // The icon check covers every action on the bar, hidden ones included.
        for (QAction* a : bar->actions())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
    }
}

void MainWindowTest::treeListsTheEditorsInOrder() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        auto* tree = p.main().findChild<QTreeWidget*>("TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("KORVEL"));
        // The root's key is "N0"; clicking it opens nothing (see rootNodeDoesNothing).
        QCOMPARE(root->data(0, Qt::UserRole).toString(), QStringLiteral("N0"));
        QVERIFY(root->isExpanded());
        QStringList keys, texts;
        for (int i = 0; i < root->childCount(); ++i) {
            keys << root->child(i)->data(0, Qt::UserRole).toString();
            texts << root->child(i)->text(0);
        }
        // The keys are not contiguous (no N6 or N7), and N10 is added only in test mode, so tree
        // handling must go by key, never by position.
        QCOMPARE(keys, (QStringList{"N1", "N2", "N3", "N4", "N5", "N8", "N9"}));
        const QStringList english{"Channel Information", "Function Setup", "Key Setting",
                                  "Scan Information",    "DTMF",           "Embedded Message",
                                  "Local Message"};
        const QStringList chinese{"信道信息(C)",       "功能设定(O)", "键设置(K)",  "扫描信息(S)",
                                  "DTMF(双音多频)(D)", "嵌入信息(M)", "本机信息(L)"};
        QCOMPARE(texts, zh ? chinese : english);
        QCOMPARE(p.main().findChild<QWidget*>("Picture1")->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("KORVEL"));
    }
}

void MainWindowTest::statusBarAndCaption() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        // The port list gives port 4; the status panel shows "COM4"/"通信口4" built from the number,
        // not from the device path.
        RunningProgram p(locale, {{4, "/dev/ttyS3", "serial port"}});
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        QCOMPARE(p.main().findChild<QLabel*>("Panel2")->text(),
                 QStringLiteral("KORVEL[400 - 480 MHz]"));
        QCOMPARE(p.main().findChild<QLabel*>("Panel3")->text(),
                 zh ? QStringLiteral("通信口4") : QStringLiteral("COM4"));
        // A fresh program has the untitled document "new.dat", which the caption shows after the
        // model and band.
        QCOMPARE(p.main().windowTitle(),
                 zh ? QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][文件名:new.dat]")
                    : QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]"));
    }
}

void MainWindowTest::eachEditorOpensOnceFromMenuAndTree() {
    RunningProgram p;
    gui::frmMain& m = p.main();
    // At start only the channel grid is open.
    QCOMPARE(childNames(m), QStringList{"frmCommChInfo"});
    p.trigger("mnuEmbeddedMsg");
    QCOMPARE(childNames(m), (QStringList{"frmCommChInfo", "FrmEmbMsg"}));
    // Again from the menu and from the tree: brought to the front, not opened twice.
    p.trigger("mnuChannelInfo");
    QCOMPARE(m.mdiArea()->activeSubWindow()->widget()->objectName(),
             QStringLiteral("frmCommChInfo"));
    // N8 is the Embedded Message node (sixth child in treeListsTheEditorsInOrder), so this must
    // bring FrmEmbMsg to the front.
    clickTreeNode(m.findChild<QTreeWidget*>("TreeView1"), "N8");
    QCOMPARE(m.mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("FrmEmbMsg"));
    p.trigger("mnuEmbeddedMsg");
    // N1 is Channel Information; after both repeats the window list must still hold exactly the
    // two editors.
    clickTreeNode(m.findChild<QTreeWidget*>("TreeView1"), "N1");
    QCOMPARE(childNames(m), (QStringList{"frmCommChInfo", "FrmEmbMsg"}));
    QVERIFY(m.FindWindowByName("FrmEmbMsg"));
    // FindWindowByName returns null for an editor that was never opened.
    QVERIFY(!m.FindWindowByName("FrmDTMF"));
}

void MainWindowTest::rootNodeDoesNothing() {
    RunningProgram p;
    // All windows are closed first, so any window the root click opened would show in childNames.
    p.main().CloseCurAllWindows();
    clickTreeNode(p.main().findChild<QTreeWidget*>("TreeView1"), "N0");
    QVERIFY(childNames(p.main()).isEmpty());
    QVERIFY(p.dialogs().shown().empty());
}

void MainWindowTest::toolbarNewDiscardsWithoutAQuestion() {
    RunningProgram p;
    // The document is made changed and titled so New has both a modification and a file name to
    // discard.
    p.state().Config.EmbeddedMessage1.set("CHANGED");
    p.state().DocumentPath = "/tmp/radio1.dat";
    p.state().Untitled = false;
    auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
    // Not "All data will be cleared."; only the offer to save the changes.
    p.dialogs().answer(gui::Answer::No);
    // The click goes to the toolbar button's widget rather than triggering the action, so the
    // button's own path is exercised.
    QTest::mouseClick(bar->widgetForAction(p.action("新建")), Qt::LeftButton);
    QCOMPARE(p.dialogs().texts(), QStringList{"File has been modify,save it now?"});
    // After New the document is reset to the untitled "new.dat", compares unchanged, and only the
    // channel grid is reopened.
    QCOMPARE(QString::fromStdString(p.state().DocumentPath), QStringLiteral("new.dat"));
    QVERIFY(p.state().Untitled);
    QVERIFY(IsUnchanged(p.state()));
    QCOMPARE(childNames(p.main()), QStringList{"frmCommChInfo"});
}

void MainWindowTest::closeAllWindows() {
    RunningProgram p;
    p.trigger("mnuEmbeddedMsg");
    p.trigger("mnuCloseAll");
    QVERIFY(childNames(p.main()).isEmpty());
    QVERIFY(!p.main().FindWindowByName("frmCommChInfo"));
}

void MainWindowTest::channelClipboardShowsOnlyWhenAsked() {
    RunningProgram p;
    const QStringList buttons{"CHCut", "CHCopy", "CHPaste", "CHDelete"};
    // ShowCHInfo toggles the channel edit menu and the four channel clipboard buttons together.
    p.main().ShowCHInfo(true);
    QVERIFY(p.action("mnuCHEdit")->isVisible());
    for (const auto& b : buttons)
        QVERIFY(p.action(b)->isVisible());
    p.main().ShowCHInfo(false);
    QVERIFY(!p.action("mnuCHEdit")->isVisible());
    for (const auto& b : buttons)
        QVERIFY(!p.action(b)->isVisible());
    // MWriteRadio stays hidden after ShowCHInfo(false).
    QVERIFY(!p.action("MWriteRadio")->isVisible());
}

void MainWindowTest::treePaneClosesAndReopens() {
    RunningProgram p;
    auto* pane = p.main().findChild<QWidget*>("Picture1");
    QVERIFY(pane->isVisible());
    QVERIFY(p.action("mnuTreeView")->isChecked());
    auto* closeBar = p.main().findChild<QToolBar*>("Toolbar1");
    // The "删除" action on Toolbar1 closes the tree pane, and the mnuTreeView check mark follows the
    // pane in both directions.
    QTest::mouseClick(closeBar->widgetForAction(p.action("删除")), Qt::LeftButton);
    QVERIFY(!pane->isVisible());
    QVERIFY(!p.action("mnuTreeView")->isChecked());
    p.trigger("mnuTreeView");
    QVERIFY(pane->isVisible());
    QVERIFY(p.action("mnuTreeView")->isChecked());
}

void MainWindowTest::splitterKeepsTheTreePaneAtLeast300Twips() {
    RunningProgram p;
    auto* pane = p.main().findChild<QWidget*>("Picture1");
    auto* handle = p.main().findChild<QWidget*>("CommandMove");
    QVERIFY(handle);
    // The splitter handle is a separate widget with a horizontal-resize cursor.
    QCOMPARE(handle->cursor().shape(), Qt::SizeHorCursor);
    const int before = pane->width();
    // Drag the bar 40 pixels to the right: the pane grows by as much.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 10));
    // The move is sent as a QMouseEvent with LeftButton in its buttons, so the handle sees it as a
    // drag while pressed.
    QMouseEvent move(QEvent::MouseMove, QPointF(42, 10), handle->mapToGlobal(QPointF(42, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(42, 10));
    QCOMPARE(pane->width(), before + 40);
    // Far to the left: it stops at 300 twips.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 10));
    // A move to x = -2000 asks for a negative width; the pane is clamped to 300 twips converted
    // with gui::TwipsToPixels.
    QMouseEvent left(QEvent::MouseMove, QPointF(-2000, 10), handle->mapToGlobal(QPointF(-2000, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &left);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-2000, 10));
    QCOMPARE(pane->width(), gui::TwipsToPixels(300));
}

void MainWindowTest::viewMenuTogglesToolbarAndStatusBar() {
    RunningProgram p;
    auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
    auto* status = p.main().findChild<QWidget*>("sbStatusBar");
    // Each trigger flips the check mark and the bar's visibility; the second pair of triggers
    // restores both bars.
    p.trigger("mnuViewToolbar");
    QVERIFY(!bar->isVisible());
    QVERIFY(!p.action("mnuViewToolbar")->isChecked());
    p.trigger("mnuViewStatusBar");
    QVERIFY(!status->isVisible());
    p.trigger("mnuViewToolbar");
    p.trigger("mnuViewStatusBar");
    QVERIFY(bar->isVisible() && status->isVisible());
}

void MainWindowTest::testDataEntriesOnlyInTestMode() {
    // The false third argument leaves the program unstarted, so TestData.ini can be written into
    // its home before p.start() reads it.
    RunningProgram p("en_US", {}, false);
    p.home().write("TestData.ini", KORVEL_TEST_MODE_MARKER);
    p.start();
    QVERIFY(p.state().TestModeEnabled);
    QVERIFY(p.action("mnuTestData")->isVisible());
    auto* tree = p.main().findChild<QTreeWidget*>("TreeView1");
    // Test mode adds the N10 node to the tree along with making mnuTestData visible.
    QVERIFY(treeNode(tree, "N10"));
}

void MainWindowTest::aboutBoxOfTheLanguage() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        QString seenName, seenVersion;
        // The callback runs once the modal box shows; clicking cmdOK closes it so the toolbar
        // click below returns.
        WhenModalShows([&](QWidget* box) {
            seenName = box->objectName();
            seenVersion = box->findChild<QLabel*>("lblVersion")->text();
            QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        auto* bar = p.main().findChild<QToolBar*>("tbToolBar");
        QTest::mouseClick(bar->widgetForAction(p.action("About")), Qt::LeftButton);
        // The two languages use different about boxes, frmAbout for Chinese and FrmAbout2 for
        // English.
        QCOMPARE(seenName, zh ? QStringLiteral("frmAbout") : QStringLiteral("FrmAbout2"));
        QCOMPARE(seenVersion, zh ? QStringLiteral("版本 3.0.0") : QStringLiteral("Version 3.0.0"));
    }
}

void MainWindowTest::exitAsksNothing() {
    // Without unsaved changes (for those see tst_dealer_gui).
    RunningProgram p;
    // With an unchanged document exit closes the main window without showing any dialog.
    p.trigger("mnuFileExit");
    QVERIFY(!p.main().isVisible());
    QVERIFY(p.dialogs().shown().empty());
}

KORVEL_GUI_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
