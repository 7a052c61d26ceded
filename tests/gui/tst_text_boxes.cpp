// Every text box of the editors takes only what its rule lets in, however the
// text arrives: typed keys, input-method commits, drag and drop and the X11
// middle-click paste. And an editor window takes the keyboard when it opens.
#include "editors/ChannelTable.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/frmCommChInfo.h"
#include "support/RunningProgram.h"
#include "testmode/TestMode.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

using namespace korvel;
using namespace korvel::test;

namespace {

// A box under test: the widget that receives keys and input-method events,
// and the text box inside it that receives the mouse and drops.
struct Box {
    QWidget* keys = nullptr;
    QLineEdit* text = nullptr;
};

Box boxOf(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w)) return {list, list->lineEdit()};
    return {w, qobject_cast<QLineEdit*>(w)};
}

gui::frmCommChInfo& grid(RunningProgram& p) {
    return *static_cast<gui::frmCommChInfo*>(p.main().ChildWindow("frmCommChInfo"));
}

// The grid's cell editor over row 1 of a column, open.
QWidget* gridEditor(RunningProgram& p, int column, const char* name) {
    auto* table = grid(p).findChild<QTableWidget*>("MSFlexGrid1");
    table->setFocus();
    table->setCurrentCell(0, column);
    QTest::keyClick(table, Qt::Key_Return);
    return grid(p).findChild<QWidget*>(name);
}

QWidget* dialogControl(RunningProgram& p, const char* name) {
    grid(p).ShowEditDialog();
    return grid(p).editDialog()->findChild<QWidget*>(name);
}

QWidget* windowControl(RunningProgram& p, const char* menu, const char* unit, const char* name) {
    p.trigger(menu);
    return p.main().ChildWindow(unit)->findChild<QWidget*>(name);
}

struct Target {
    const char* name;
    // A box of a child window: opens it and returns the box.
    std::function<QWidget*(RunningProgram&)> open;
    // A box of a modal window: the menu entry that runs the window, its unit
    // name and the box's object name.
    const char* modalMenu = nullptr;
    const char* modalUnit = nullptr;
    const char* control = nullptr;
};

Target modalBox(const char* name, const char* menu, const char* unit, const char* control) {
    return {name, {}, menu, unit, control};
}

const Target kTargets[] = {
    {"message line 1",
     [](RunningProgram& p) { return windowControl(p, "mnuEmbeddedMsg", "FrmEmbMsg", "Text1(0)"); }},
    {"message line 2",
     [](RunningProgram& p) { return windowControl(p, "mnuEmbeddedMsg", "FrmEmbMsg", "Text1(1)"); }},
    {"BOT code",
     [](RunningProgram& p) {
         return windowControl(p, "mnuOptFeature", "FrmOptFeatures", "Text1(0)");
     }},
    {"grid RX", [](RunningProgram& p) { return gridEditor(p, 1, "Text1"); }},
    {"grid TX", [](RunningProgram& p) { return gridEditor(p, 2, "Text1"); }},
    {"grid decode tone", [](RunningProgram& p) { return gridEditor(p, 3, "Combo1(0)"); }},
    {"dialog RX", [](RunningProgram& p) { return dialogControl(p, "Text1"); }},
    {"dialog TX", [](RunningProgram& p) { return dialogControl(p, "Text2"); }},
    {"dialog decode tone", [](RunningProgram& p) { return dialogControl(p, "Combo2(0)"); }},
    {"dialog encode tone", [](RunningProgram& p) { return dialogControl(p, "Combo2(1)"); }},
    modalBox("batch RX start", "MnuBatch", "FrmCHBatch", "Text2(0)"),
    modalBox("batch RX step", "MnuBatch", "FrmCHBatch", "Text2(1)"),
    modalBox("batch decode step", "MnuBatch", "FrmCHBatch", "Text2(5)"),
    modalBox("test data Freq", "mnuTestData", "FrmTestData", "Text1(0)"),
    modalBox("test data VDV", "mnuTestData", "FrmTestData", "Text1(3)"),
};

// Runs `check` on the target's box: a child window's at once, a modal
// window's while the window is open (it is closed afterwards).
void withBox(RunningProgram& p, const Target& t, const std::function<void(const Box&)>& check) {
    if (!t.modalMenu) {
        check(boxOf(t.open(p)));
        return;
    }
    WithModalWindow(
        p, QString::fromLatin1(t.modalMenu), QString::fromLatin1(t.modalUnit),
        [&](QWidget* w) { check(boxOf(w->findChild<QWidget*>(QString::fromLatin1(t.control)))); });
}

// A program in test mode whose channel 1 has a TX frequency and tones, so
// that every box of the grid, the dialog and the test-data window is usable,
// with nothing left to save.
struct Program {
    Program() {
        p.home().write("TestData.ini", QByteArray::fromStdString(std::string(TestModeMarker())));
        p.start();
        ProgramState& s = p.state();
        p.main().CloseCurAllWindows();
        s.Config.ChannelCount = 0;
        AddChannelAt(s, 1, 1, "435.12500");
        ApplyChannelEdit(s, 1, 1, 3, "67.0", false);
        SnapshotSaved(s);
        p.main().ShowChannelGrid();
    }
    RunningProgram p{"en_US", {{3, "/dev/ttyS2", "serial port"}}, false};
};

void commit(QWidget* keys, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(keys, &event);
}

void drop(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &dropped);
}

} // namespace

class TextBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void textFromElsewhereChangesNothing_data();
    void textFromElsewhereChangesNothing();
    void inputMethodTextKeepsOnlyWhatTheBoxTakes();
    void fullWidthFrequencyFromAnInputMethodIsNotTheBandMinimum();
    void boxesHaveNoContextMenuAndNoInputMethod();
    void editorWindowsTakeTheKeyboardWhenTheyOpen();
    void windowsThatCannotBeBuiltYetAreDisabled();
};

void TextBoxesTest::textFromElsewhereChangesNothing_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("way");
    for (int i = 0; i < int(std::size(kTargets)); ++i)
        for (const char* way : {"input method", "drop", "middle click"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kTargets[i].name, way)))
                << i << QString::fromLatin1(way);
}

void TextBoxesTest::textFromElsewhereChangesNothing() {
    QFETCH(int, target);
    QFETCH(QString, way);
    Program program;
    RunningProgram& p = program.p;
    withBox(p, kTargets[target], [&](const Box& box) {
        QVERIFY(box.keys && box.text);
        QVERIFY(box.text->isEnabled());
        box.keys->setFocus();
        const QString before = box.text->text();
        if (way == "input method")
            commit(box.keys, QStringLiteral("中文"));
        else if (way == "drop")
            drop(box.text, QStringLiteral("中文"));
        else
            QTest::mouseClick(box.text, Qt::MiddleButton);
        QCOMPARE(box.text->text(), before);
    });
    // Leaving the box stores nothing either.
    p.main().CommitPendingEdits();
    QVERIFY(IsUnchanged(p.state()));
}

void TextBoxesTest::inputMethodTextKeepsOnlyWhatTheBoxTakes() {
    Program program;
    RunningProgram& p = program.p;
    QWidget* line = windowControl(p, "mnuEmbeddedMsg", "FrmEmbMsg", "Text1(0)");
    line->setFocus();
    commit(line, QStringLiteral("A中文"));
    QCOMPARE(static_cast<QLineEdit*>(line)->text(), QStringLiteral("A"));
    QCOMPARE(FieldText(p.state().Config.EmbeddedMessage1), std::string("A"));
    // The BOT box turns what it takes into its own characters.
    QWidget* bot = windowControl(p, "mnuOptFeature", "FrmOptFeatures", "Text1(0)");
    static_cast<QLineEdit*>(bot)->clear();
    bot->setFocus();
    commit(bot, QStringLiteral("1a２#x"));
    QCOMPARE(static_cast<QLineEdit*>(bot)->text(), QStringLiteral("1A#"));
    QCOMPARE(FieldText(p.state().Config.Options.BotCode), std::string("1A#"));
    // The test-data boxes take hexadecimal digits, in upper case.
    withBox(p, modalBox("test data Freq", "mnuTestData", "FrmTestData", "Text1(0)"),
            [](const Box& box) {
                box.text->clear();
                box.keys->setFocus();
                commit(box.keys, QStringLiteral("1g中a"));
                QCOMPARE(box.text->text(), QStringLiteral("1A"));
            });
}

void TextBoxesTest::fullWidthFrequencyFromAnInputMethodIsNotTheBandMinimum() {
    Program program;
    RunningProgram& p = program.p;
    QWidget* rx = dialogControl(p, "Text1");
    rx->setFocus();
    static_cast<QLineEdit*>(rx)->selectAll();
    commit(rx, QStringLiteral("４４０．５"));
    QTest::keyClick(rx, Qt::Key_Return);
    QCOMPARE(FieldText(p.state().Config.channel(1).RxFreq), std::string("43512500"));
    QVERIFY(IsUnchanged(p.state()));
}

void TextBoxesTest::boxesHaveNoContextMenuAndNoInputMethod() {
    for (const Target& t : kTargets) {
        Program program;
        withBox(program.p, t, [&](const Box& box) {
            QVERIFY2(box.text->contextMenuPolicy() == Qt::NoContextMenu, t.name);
            QVERIFY2(!box.text->acceptDrops(), t.name);
            QVERIFY2(!box.keys->testAttribute(Qt::WA_InputMethodEnabled), t.name);
        });
    }
}

void TextBoxesTest::editorWindowsTakeTheKeyboardWhenTheyOpen() {
    RunningProgram p;
    // The grid the program opens with: Enter opens the editor of the current cell.
    QTRY_VERIFY(QApplication::focusWidget() &&
                QApplication::focusWidget()->objectName() == "MSFlexGrid1");
    struct Case {
        const char* menu;
        const char* unit;
        const char* first;
    };
    for (const Case& c : {Case{"mnuOptFeature", "FrmOptFeatures", "Combo1(0)"},
                          Case{"mnuKeyAssignm", "FrmKeyAssignm", "Combo1(0)"},
                          Case{"mnuScanInfo", "FrmScanInfo", "Combo1(0)"},
                          Case{"mnuEmbeddedMsg", "FrmEmbMsg", "Text1(0)"}}) {
        p.trigger(c.menu);
        QTRY_VERIFY2(QApplication::focusWidget() &&
                         QApplication::focusWidget()->objectName() == c.first,
                     c.unit);
        QVERIFY(p.main().ChildWindow(c.unit)->isAncestorOf(QApplication::focusWidget()));
    }
}

void TextBoxesTest::windowsThatCannotBeBuiltYetAreDisabled() {
    RunningProgram p;
    // DTMF has no window in this program yet: its entries are there but disabled.
    QVERIFY(!p.action("mnuDTMF")->isEnabled());
    QVERIFY(p.action("mnuOptFeature")->isEnabled());
    auto* tree = p.main().findChild<QTreeWidget*>("TreeView1");
    QTreeWidgetItem* dtmf = nullptr;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        if (tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString() == "N5")
            dtmf = tree->topLevelItem(0)->child(i);
    QVERIFY(dtmf);
    QVERIFY(!(dtmf->flags() & Qt::ItemIsEnabled));
    const int open = p.main().mdiArea()->subWindowList().size();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(dtmf).center());
    QCOMPARE(p.main().mdiArea()->subWindowList().size(), open);
    QVERIFY(p.dialogs().shown().empty());
}

KORVEL_GUI_TEST_MAIN(TextBoxesTest)
#include "tst_text_boxes.moc"
