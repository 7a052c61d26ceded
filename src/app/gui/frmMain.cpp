/*
 * Builds and runs the main window: a splitter with a tree of program windows on the left and an
 * MDI area of child windows on the right, a menu bar and a toolbar built from the MainMenuEntries
 * and MainToolButtons tables, and a three-panel status bar. Menu entries, toolbar buttons and tree
 * items all end in RunMenuCommand, which opens a window from the table of program windows or runs
 * a file, radio, view or undo command, and then takes an undo checkpoint in DocumentHistory.
 * Commands that replace or discard the document go first through SaveChangesFirst. The constructor
 * builds the widgets, and Load must follow it to place the window, set captions and open a new
 * document.
 */
#include "app/gui/frmMain.h"

#include "app/FileCommands.h"
#include "app/MainTexts.h"
#include "app/NewDocument.h"
#include "app/Startup.h"
#include "app/gui/ChildWindows.h"
#include "app/gui/DialogService.h"
#include "app/gui/DocumentHistory.h"
#include "app/gui/ProcessStarter.h"
#include "app/gui/QtDialogLanguage.h"
#include "app/gui/QtText.h"
#include "app/gui/ToolbarIcons.h"
#include "editors/ChannelCsv.h"
#include "editors/LanguageText.h"
#include "editors/gui/ChannelWindowViews.h"
#include "editors/gui/EditorWindow.h"
#include "model/FileBytes.h"
#include "model/ModFreFile.h"
#include "model/ModInitV.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvel::gui {
namespace {

// The narrowest the tree pane may be dragged.
constexpr int kTreePaneMinTwips = 300;
// This is the tree pane's starting width, in twips like the stored placement. TwipsToPixels turns
// it into pixels both when the pane is built and when Load splits the window.
constexpr int kTreePaneTwips = 2800;

// The window placement in the per-user settings store, in twips.
constexpr const char* kPlacementGroup = "Settings";
// Pairs a stored value's key with the twips used when the value is missing or is not a number.
struct PlacementKey {
    const char* key;
    int fallback;
};
// The fallback size is 14500 by 10500 twips, and restorePlacement makes the window at least 400 ×
// 300 pixels whatever the store holds.
constexpr PlacementKey kLeft{"MainLeft", 100}, kTop{"MainTop", 100}, kWidth{"MainWidth", 14500},
    kHeight{"MainHeight", 10500};

// Each call opens a fresh handle on the same native per-user store. QSettings writes pending
// changes back when a handle is destroyed, so the callers keep each handle in a narrow scope.
QSettings placementStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KORVEL"),
                     QStringLiteral("KORVEL"));
}

// The files opened or saved lately and the folder of the file dialogs, in the
// same store.
constexpr const char* kFilesGroup = "Files";
constexpr const char* kRecentKey = "Recent";
constexpr const char* kFolderKey = "LastFolder";

QStringList storedRecentFiles() {
    QSettings store = placementStore();
    store.beginGroup(QString::fromLatin1(kFilesGroup));
    // A missing key gives an empty list.
    return store.value(QString::fromLatin1(kRecentKey)).toStringList();
}

void storeRecentFiles(const QStringList& files) {
    QSettings store = placementStore();
    store.beginGroup(QString::fromLatin1(kFilesGroup));
    store.setValue(QString::fromLatin1(kRecentKey), files);
}

// The path as the dialogs and the recent list show it: absolute.
std::string absolutePath(const std::string& path) {
    // Relative paths are resolved against the current working folder, so the same file reached by
    // two spellings compares equal in the recent list.
    return U(QFileInfo(Q(path)).absoluteFilePath());
}

// The control of an editor window that a change notice names, when it is one
// whose keyed changes join one undo step (a text box or a list).
QWidget* typedBox(QWidget* window, const QString& control) {
    // A search by object name may find several widgets. The first one for which DocumentHistory
    // reports a keyed control wins, and if none does, the result is nullptr.
    for (QWidget* w : window->findChildren<QWidget*>(control))
        if (QWidget* keyed = DocumentHistory::KeyedControl(w)) return keyed;
    return nullptr;
}

int readTwips(QSettings& store, const PlacementKey& k) {
    bool ok = false;
    // The value is read as text and parsed, so "2000" gives 2000, while a missing or garbled value
    // such as "abc" gives the fallback.
    const int v = store.value(QString::fromLatin1(k.key)).toString().toInt(&ok);
    return ok ? v : k.fallback;
}

QString childName(const QMdiSubWindow* sub) {
    return sub->widget() ? sub->widget()->objectName() : QString();
}

// Whether the entry that opens the window can do so (a window the program
// cannot build yet is shown disabled rather than doing nothing).
bool windowAvailable(const ProgramWindow& w) {
    // Radio information is not a window that gets built, so it counts as available without asking
    // CanBuildWindow.
    return w.kind == WindowKind::RadioInformation || CanBuildWindow(Q(w.unit));
}

bool menuEntryAvailable(std::string_view menu) {
    const ProgramWindow* w = WindowOfMenu(menu);
    // A menu entry that opens no window is always available.
    return !w || windowAvailable(*w);
}

} // namespace

frmMain::frmMain(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ToolbarIcon(QStringLiteral("KORVEL")));
    // Records the language now on screen; ApplyLanguageIfChanged compares it with the session's
    // language to notice a change made in another window.
    languageShown_ = session_.state.LanguageIndex;

    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    buildTreePane();
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("MainSplitter"));
    splitter_->addWidget(treePane_);
    splitter_->addWidget(mdi_);
    // Neither pane can collapse to zero, and extra width goes only to the MDI area, so the tree
    // keeps its width as the window grows.
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // Handle 1 is the one between the two panes, because a splitter never shows handle 0.
    splitter_->handle(1)->setObjectName(QStringLiteral("CommandMove"));
    splitter_->handle(1)->setCursor(Qt::SizeHorCursor);
    setCentralWidget(splitter_);

    // The history reads and restores the document state, and the three connections keep the
    // windows and the Undo and Redo commands in step with it.
    history_ = new DocumentHistory(session_.state, this);
    connect(history_, &DocumentHistory::documentRestored, this, [this] { ShowDocumentAgain(); });
    connect(history_, &DocumentHistory::canUndoChanged, this, [this] { enableHistoryCommands(); });
    connect(history_, &DocumentHistory::canRedoChanged, this, [this] { enableHistoryCommands(); });

    buildMenus();
    buildToolbar();
    buildStatusBar();
    // Sets the first enabled state of Undo and Redo before any history signal has fired.
    enableHistoryCommands();
    showRecentFiles();
}

frmMain::~frmMain() {
    // The child windows still commit what they hold as they go down; nothing
    // of that is a step any more.
    delete history_;
    history_ = nullptr;
}

// ---------------------------------------------------------------- building

void frmMain::buildMenus() {
    // Entries are built in table order, so each top-level menu must come before the entries that
    // name it as their parent. Separators also get an object name, so they can be found and hidden
    // by name.
    for (const MenuEntry& e : MainMenuEntries()) {
        const QString name = Q(e.name);
        if (e.parent.empty()) {
            // Captions are left empty here, and SetMainCaptions fills them in the current
            // language.
            QMenu* menu = menuBar()->addMenu(QString());
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus_.insert(name, menu);
            menuActions_.insert(name, menu->menuAction());
            menu->menuAction()->setVisible(!e.hidden);
            continue;
        }
        QMenu* parent = menus_.value(Q(e.parent));
        QAction* a = e.isSeparator() ? parent->addSeparator() : parent->addAction(QString());
        a->setObjectName(name);
        a->setVisible(!e.hidden);
        // An entry whose window cannot be built yet is shown, but disabled.
        a->setEnabled(menuEntryAvailable(e.name));
        if (!e.keys.empty()) {
            // Keys are read in the portable form, such as "Ctrl+S", and several sequences in one
            // string are separated by "; ".
            a->setShortcuts(QKeySequence::listFromString(Q(e.keys), QKeySequence::PortableText));
            // Also from the channel edit dialog, which is a window of its own;
            // a modal window still keeps them to itself.
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        menuActions_.insert(name, a);
        if (!e.isSeparator())
            connect(a, &QAction::triggered, this, [this, name] { RunMenuCommand(name); });
    }
    // The table must hold these three entries. They start checked because the tree, toolbar and
    // status bar start visible, and RunMenuCommand reads the check state to show or hide them.
    for (const char* toggle : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* a = menuActions_.value(QString::fromLatin1(toggle));
        a->setCheckable(true);
        a->setChecked(true);
    }
    // The channel clipboard's menu shows only while the channel grid asks for it.
    menuActions_.value(QStringLiteral("mnuCHEdit"))->setVisible(false);
}

void frmMain::buildToolbar() {
    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    // The pictures are drawn at 24 and 48 pixels, and this size is the smaller of the two.
    toolbar_->setIconSize(QSize(24, 24));
    for (const ToolButton& b : MainToolButtons()) {
        const QString key = Q(b.key);
        QAction* a = toolbar_->addAction(ToolbarIcon(key), QString());
        a->setObjectName(key);
        a->setData(key);
        // Buttons marked WithChannelClipboard start hidden, and ShowCHInfo shows them.
        a->setVisible(b.shows == ButtonShows::Always);
        a->setEnabled(menuEntryAvailable(b.menu));
        buttons_.insert(key, a);
        if (key == QStringLiteral("新建")) {
            // The toolbar's new document comes without the question of File >
            // New, but not without the offer to save unsaved changes.
            connect(a, &QAction::triggered, this, [this] {
                if (SaveChangesFirst()) LoadNewDoc();
            });
        } else {
            const QString menu = Q(b.menu);
            // Every other button runs the menu command it names, so the availability check and the
            // checkpoint come from RunMenuCommand.
            connect(a, &QAction::triggered, this, [this, menu] { RunMenuCommand(menu); });
        }
    }
}

void frmMain::buildTreePane() {
    treePane_ = new QWidget;
    treePane_->setObjectName(QStringLiteral("Picture1"));
    // The splitter holds the pane at this width at least, since its children cannot collapse.
    treePane_->setMinimumWidth(TwipsToPixels(kTreePaneMinTwips));
    auto* outer = new QVBoxLayout(treePane_);
    outer->setContentsMargins(2, 2, 0, 2);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 2, 4, 4);
    inner->setSpacing(2);

    auto* head = new QHBoxLayout;
    productLabel_ = new QLabel(Q(kProductLabel));
    productLabel_->setObjectName(QStringLiteral("Label1"));
    QFont bold = productLabel_->font();
    bold.setBold(true);
    productLabel_->setFont(bold);
    auto* closeBar = new QToolBar;
    closeBar->setObjectName(QStringLiteral("Toolbar1"));
    closeBar->setIconSize(QSize(12, 12));
    QAction* close = closeBar->addAction(ToolbarIcon(Q(kTreeCloseKey)), QString());
    close->setObjectName(Q(kTreeCloseKey));
    // Closing the pane by its own button also clears the View menu's check, so the two stay in
    // step.
    connect(close, &QAction::triggered, this, [this] {
        treePane_->hide();
        menuActions_.value(QStringLiteral("mnuTreeView"))->setChecked(false);
    });
    head->addWidget(productLabel_);
    head->addStretch();
    head->addWidget(closeBar);
    inner->addLayout(head);

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    // Both a click and an activation, by Enter or, in most styles, by a double-click, run the
    // item's command.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { onTreeItem(item); });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { onTreeItem(item); });
    inner->addWidget(tree_);
    // This is the pane's starting width; Load sets the splitter sizes again once the window has
    // its restored size.
    treePane_->resize(TwipsToPixels(kTreePaneTwips), treePane_->height());
}

void frmMain::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    // Panel1 takes the spare width on the left. Panel2 and Panel3 stay at the right, where
    // UpdateStatusBar fills them with the model and port texts.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(120);
        if (i == 0)
            statusBar()->addWidget(panels_[i], 1);
        else
            statusBar()->addPermanentWidget(panels_[i]);
    }
}

// ---------------------------------------------------------------- load and captions

void frmMain::Load() {
    // The placement comes first, so the splitter sizes below are worked out from the restored
    // width.
    restorePlacement();
    const bool testMode = session_.state.TestModeEnabled;
    // The test data entry shows only in test mode, and BuildTree skips test-only windows by the
    // same flag.
    menuActions_.value(QStringLiteral("mnuTestData"))->setVisible(testMode);
    // Menu entries marked hidden were hidden when they were built; the
    // FleetSync entry shows where the settings ask for it.
    if (FleetSyncMenuShown(session_.state.HomeDir))
        menuActions_.value(QStringLiteral("mnuFleetSync"))->setVisible(true);
    SetMainCaptions();
    BuildTree();
    // If the window is 900 px wide and the tree width comes to 187 px, the MDI area gets 713 px,
    // and it never gets less than 100.
    QList<int> sizes{TwipsToPixels(kTreePaneTwips),
                     qMax(100, width() - TwipsToPixels(kTreePaneTwips))};
    splitter_->setSizes(sizes);
    // Load ends with a fresh document, which also opens the channel grid.
    LoadNewDoc();
}

void frmMain::SetMainCaptions() {
    const Language lang = session_.state.LanguageIndex;
    // Qt's own dialogs follow the program's language too.
    ShowQtDialogsIn(lang);
    for (const MenuEntry& e : MainMenuEntries()) {
        if (e.isSeparator()) continue;
        // Top-level menus and their entries are captioned alike, because both sit in menuActions_.
        if (QAction* a = menuActions_.value(Q(e.name))) a->setText(Q(e.caption(lang)));
    }
    for (const ToolButton& b : MainToolButtons())
        if (QAction* a = buttons_.value(Q(b.key))) {
            a->setToolTip(Q(ToolTipOf(b, lang)));
            // The button's text matches its tooltip, so a toolbar set to show text shows the same
            // words.
            a->setText(Q(ToolTipOf(b, lang)));
        }
    UpdateStatusBar();
    SetCaption();
}

void frmMain::BuildTree() {
    const Language lang = session_.state.LanguageIndex;
    tree_->clear();
    // The root is captioned with the product label and carries no menu name, which is how
    // onTreeItem tells it apart.
    auto* root = new QTreeWidgetItem(tree_, {productLabel_->text()});
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    for (const ProgramWindow& w : ProgramWindows()) {
        if (w.treeNode.empty()) continue;
        if (w.testModeOnly && !session_.state.TestModeEnabled) continue;
        // Each window with a tree node must name an existing menu entry, because the item's
        // caption is that entry's caption without its access-key marks.
        const MenuEntry* e = FindMenuEntry(w.menu);
        auto* item = new QTreeWidgetItem(root, {Q(WithoutAccessKeys(e->caption(lang)))});
        item->setData(0, Qt::UserRole, Q(w.treeNode));
        item->setData(0, Qt::UserRole + 1, Q(w.menu));
        // A window that cannot be built yet is listed but disabled, and onTreeItem ignores it.
        if (!windowAvailable(w)) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    root->setExpanded(true);
}

void frmMain::onTreeItem(QTreeWidgetItem* item) {
    const QString menu = item->data(0, Qt::UserRole + 1).toString();
    // The root does nothing, nor does a window the program cannot build yet.
    if (!menu.isEmpty() && (item->flags() & Qt::ItemIsEnabled)) RunMenuCommand(menu);
}

void frmMain::Change_Language() {
    SetMainCaptions();
    // The tree is rebuilt too, since its captions come from the menu captions and are not updated
    // in place.
    BuildTree();
}

void frmMain::SetCaption() {
    setWindowTitle(Q(MainCaption(session_.state)));
}

void frmMain::UpdateStatusBar() {
    panels_[1]->setText(Q(ModelPanelText(session_.state)));
    panels_[2]->setText(Q(PortPanelText(session_.comPort, session_.state.LanguageIndex)));
}

void frmMain::ShowCHInfo(bool show) {
    menuActions_.value(QStringLiteral("mnuCHEdit"))->setVisible(show);
    for (const ToolButton& b : MainToolButtons())
        if (b.shows == ButtonShows::WithChannelClipboard)
            buttons_.value(Q(b.key))->setVisible(show);
}

// ---------------------------------------------------------------- child windows

QWidget* frmMain::ChildWindow(const QString& name) const {
    // The match is on the child widget's object name, not the subwindow's, which carries a _frame
    // suffix.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (childName(sub) == name) return sub->widget();
    return nullptr;
}

bool frmMain::FindWindowByName(const QString& name) const {
    if (ChildWindow(name)) return true;
    // Visible top-level windows of that name, such as modal dialogs, count as well, but the main
    // window itself does not.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w != this && w->isVisible()) return true;
    return false;
}

QWidget* frmMain::ShowChildWindow(const QString& name) {
    // A window already open under that name is brought to the front instead of being opened twice.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (childName(sub) == name) {
            mdi_->setActiveSubWindow(sub);
            sub->widget()->setFocus();
            return sub->widget();
        }
    }
    // Only the program's child windows open here (the table of windows says which).
    const ProgramWindow* entry = WindowNamed(U(name));
    if (!entry || entry->kind != WindowKind::Child) return nullptr;
    QWidget* w = CreateChildWindow(name, *this);
    if (!w) return nullptr;
    if (auto* editor = qobject_cast<EditorWindow*>(w)) {
        // Each edit in an editor window becomes a checkpoint, and typedBox passes along the text
        // box or list that was edited, or nullptr when there is none.
        connect(editor, &EditorWindow::edited, history_, [this, editor](const QString& control) {
            history_->Checkpoint(typedBox(editor, control));
        });
    }
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    // The subwindow deletes itself, and the editor inside it, when it is closed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(name + QStringLiteral("_frame"));
    sub->setWindowTitle(w->windowTitle());
    sub->setWindowIcon(windowIcon());
    w->show();
    sub->show();
    // Every open rearranges all the child windows in cascade.
    mdi_->cascadeSubWindows();
    mdi_->setActiveSubWindow(sub);
    return w;
}

void frmMain::CloseCurAllWindows() {
    // subWindowList returns a copy, so removing windows during the loop does not disturb the loop.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        sub->close();
        // Out of the list at once, so that the name is free for the next load.
        if (mdi_->subWindowList().contains(sub)) mdi_->removeSubWindow(sub);
        // The deletion waits for the event loop, and it happens even if the close was refused.
        sub->deleteLater();
    }
    // With the grid gone, the channel clipboard menu and buttons hide as well.
    ShowCHInfo(false);
}

void frmMain::ShowChannelGrid() {
    ShowChildWindow(QStringLiteral("frmCommChInfo"));
    SetCaption();
    mdi_->cascadeSubWindows();
}

// The order matters here. The windows close before the state is reset, and the history restarts
// only after the reset, so the fresh document is its first state.
void frmMain::LoadNewDoc() {
    CloseCurAllWindows();
    SetMainCaptions();
    ResetHooks hooks = StandardResetHooks();
    // With a radio link, the reset also clears the link's bookkeeping; without one, the standard
    // hooks are used unchanged.
    if (link_) hooks.resetBookkeeping = [this](ProgramState&) { link_->ResetBookkeeping(); };
    ResetToDefaults(session_.state, hooks);
    history_->Restart();
    ShowChannelGrid();
}

void frmMain::ShowNewDocument() {
    // For a document that other code has already put into the state, only the history, captions
    // and grid follow, and no windows are closed first.
    history_->Restart();
    SetMainCaptions();
    ShowChannelGrid();
}

void frmMain::ShowDocumentAgain() {
    // After an undo, redo or import, every open editor is refreshed from the state without being
    // closed, and the channel grid and edit dialog reshow through the session's channel views.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* editor = qobject_cast<EditorWindow*>(sub->widget())) editor->ShowDocument();
    ChannelWindowViews& views = session_.channelViews;
    if (views.GridOpen()) views.ReshowAllChannels();
    if (views.EditDialogOpen()) views.ReshowEditDialog(true);
}

// Every window is asked, even after one refuses. The call comes first in the &&, so it is never
// skipped, and accepted can only turn false.
bool frmMain::CommitPendingEdits() {
    bool accepted = true;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* c = dynamic_cast<CommitsPendingEdit*>(sub->widget()))
            accepted = c->commitBeforeWrite() && accepted;
    return accepted;
}

// ---------------------------------------------------------------- commands

void frmMain::RunMenuCommand(const QString& name) {
    // Maps the channel clipboard entries to the letter that the grid's SetCHEdit receives.
    static const QMap<QString, QString> kChannelEdit = {
        {QStringLiteral("MnuCHCut"), QStringLiteral("X")},
        {QStringLiteral("MnuCHCopy"), QStringLiteral("C")},
        {QStringLiteral("MnuCHPaste"), QStringLiteral("V")},
        {QStringLiteral("MnuCHDelete"), QStringLiteral("D")},
    };

    // Window entries are tried first, so a menu name in the table of windows never reaches the
    // named commands below.
    if (const ProgramWindow* w = WindowOfMenu(U(name))) {
        if (!windowAvailable(*w)) return;
        switch (w->kind) {
        case WindowKind::Child:
            ShowChildWindow(Q(w->unit));
            break;
        case WindowKind::Modal:
            RunModalWindow(Q(w->unit), *this);
            break;
        case WindowKind::RadioInformation:
            ReadRMGDataFromRadio();
            break;
        }
    } else if (auto c = kChannelEdit.find(name); c != kChannelEdit.end()) {
        // Without an open grid the command does nothing.
        if (auto* grid = dynamic_cast<TakesChannelEditCommands*>(
                ChildWindow(QStringLiteral("frmCommChInfo"))))
            grid->SetCHEdit(*c);
    } else if (name == QStringLiteral("mnuFileNew")) {
        FileNew();
    } else if (name == QStringLiteral("mnuFileOpen")) {
        FileOpen();
    } else if (name == QStringLiteral("mnuFileSave")) {
        FileSave();
    } else if (name == QStringLiteral("mnuFileSaveAs")) {
        FileSaveAs();
    } else if (name == QStringLiteral("mnuFileExportCsv")) {
        ExportChannels();
    } else if (name == QStringLiteral("mnuFileImportCsv")) {
        ImportChannels();
    } else if (name == QStringLiteral("mnuUndo")) {
        Undo();
    } else if (name == QStringLiteral("mnuRedo")) {
        Redo();
    } else if (name == QStringLiteral("mnuFileExit")) {
        close();
    } else if (name == QStringLiteral("mnuReadFromRadio")) {
        ReadFromRadio();
    } else if (name == QStringLiteral("mnuWriteToRadio")) {
        WriteToRadio();
    } else if (name == QStringLiteral("mnuVerify")) {
        // What is still being typed counts, as before a write.
        if (CommitPendingEdits() && link_) link_->StartVerify();
    } else if (name == QStringLiteral("mnuTreeView")) {
        treePane_->setVisible(menuActions_.value(name)->isChecked());
    } else if (name == QStringLiteral("mnuViewToolbar")) {
        toolbar_->setVisible(menuActions_.value(name)->isChecked());
    } else if (name == QStringLiteral("mnuViewStatusBar")) {
        statusBar()->setVisible(menuActions_.value(name)->isChecked());
    } else if (name == QStringLiteral("mnuWindowCascade")) {
        mdi_->cascadeSubWindows();
    } else if (name == QStringLiteral("mnuCloseAll")) {
        CloseCurAllWindows();
    }
    // Entries without a command (hidden ones, "Write to Group of Radios") do nothing.

    // Whatever the command or its window changed is one undo step.
    history_->Checkpoint();
}

void frmMain::ReadFromRadio() {
    // The read replaces the document: unsaved changes first. The windows stay
    // open while the read runs (the progress window keeps the user out of
    // them); only a read that succeeds replaces them, and one that fails, is
    // refused or never starts leaves the document and its windows as they were.
    if (!SaveChangesFirst()) return;
    // Without a radio link nothing starts, although the save question has already been answered.
    if (link_) link_->StartRead();
}

void frmMain::WriteToRadio() {
    // A value still being typed that its window refuses (a Self ID too short)
    // stops the write before it starts. The link has the editors commit again
    // (nothing is left by then) and starts the write on its write start timer.
    if (!CommitPendingEdits()) return;
    if (link_) link_->StartWrite();
}

void frmMain::ReadRMGDataFromRadio() {
    if (link_) link_->ReadRMGDataFromRadio();
}

// ---------------------------------------------------------------- File menu

void frmMain::FileNew() {
    if (!SaveChangesFirst()) return;
    const Language lang = session_.state.LanguageIndex;
    // Clearing everything is confirmed after the save question, so Cancel on either one keeps the
    // document.
    if (ShowMessage(this, Msg::ClearAll, lang, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
        return;
    LoadNewDoc();
}

bool frmMain::SaveChangesFirst() {
    ProgramState& s = session_.state;
    // Typing still in progress is committed and checkpointed first, so IsUnchanged judges the
    // document the user sees.
    CommitPendingEdits();
    history_->Checkpoint();
    if (IsUnchanged(s)) return true;
    switch (
        ShowMessage(this, Msg::Modified, s.LanguageIndex, Icon::Warning, Buttons::YesNoCancel)) {
    case Answer::No:
        return true;
    case Answer::Yes:
        // A document that was never saved has no file of its own yet: it gets
        // one through Save As, never a new.dat in whatever the working folder is.
        if (s.Untitled)
            FileSaveAs();
        else
            saveDocument();
        // A save that was cancelled or failed must not be followed by discarding the document.
        return IsUnchanged(s);
    // Cancel, or a message box closed without an answer, keeps the document.
    default:
        return false;
    }
}

void frmMain::saveDocument() {
    ProgramState& s = session_.state;
    const SaveResult r = Save(s);
    // On failure the recent list and the caption are left untouched; on success the file joins the
    // recent list and the caption is refreshed.
    if (!r.ok) {
        ShowText(this,
                 Q(WithFailureLine(MessageText(r.message, s.LanguageIndex),
                                   SaveFailureLine(r, s.DocumentPath))),
                 s.LanguageIndex, Icon::Error);
        return;
    }
    rememberFile(s.DocumentPath, true);
    SetCaption();
}

void frmMain::FileOpen() {
    if (!SaveChangesFirst()) return;
    const auto chosen =
        Dialogs().openFileName(this, Q(DataFileFilter(session_.state.LanguageIndex)), lastFolder());
    if (!chosen) return; // a cancelled dialog changes nothing
    loadDocument(U(*chosen));
}

void frmMain::OpenFile(const QString& path) {
    if (!SaveChangesFirst()) return;
    loadDocument(U(path));
}

void frmMain::loadDocument(const std::string& path) {
    ProgramState& s = session_.state;
    const Language lang = s.LanguageIndex;
    // The folder is remembered even when the load fails, so the next dialog opens there.
    rememberFile(path, false);
    // The windows close, committing what they hold, before LoadChecked fills the state.
    CloseCurAllWindows();
    const LoadResult r = LoadChecked(s, path);
    if (!r.ok) {
        // A failure that carries no message shows nothing.
        if (r.message != Msg::None)
            ShowText(
                this,
                Q(WithFailureLine(MessageText(r.message, lang), LoadFailureLine(r, path, lang))),
                lang);
        // A file that is gone leaves the recent list.
        std::error_code ec;
        // With the error_code overload, a path that cannot be checked counts as gone instead of
        // throwing an exception.
        if (!std::filesystem::exists(path, ec)) {
            QStringList recent = RecentFiles();
            recent.removeAll(Q(absolutePath(path)));
            storeRecentFiles(recent);
            showRecentFiles();
        }
        // The document that stays open keeps its own name.
        ShowChannelGrid();
        return;
    }
    // The path is set only on success, and the history restarts so that undo cannot go back to the
    // previous document.
    s.DocumentPath = path;
    history_->Restart();
    rememberFile(path, true);
    CheckFileVersion(r.fileVersion);
    ShowChannelGrid();
    SetCaption();
    Change_Language();
    mdi_->cascadeSubWindows();
}

void frmMain::CheckFileVersion(const std::string& fileVersion) {
    ProgramState& s = session_.state;
    // A matching version asks nothing; otherwise, answering Yes hands the file to another
    // installed version.
    if (VersionMatches(session_.versions, s.CurrentVersion, fileVersion)) return;
    const auto lookup = [&s](int number) { return GetLanguageText(s, number); };
    const std::string question =
        VersionQuestion(s.CurrentVersion, fileVersion, s.LanguageIndex, lookup);
    if (ShowText(this, Q(question), s.LanguageIndex, Icon::Question, Buttons::YesNo) == Answer::Yes)
        SwitchVersion(fileVersion);
}

void frmMain::SwitchVersion(const std::string& firmware) {
    ProgramState& s = session_.state;
    const auto lookup = [&s](int number) { return GetLanguageText(s, number); };
    QtProcessStarter starter;
    const SwitchOutcome out = SwitchToVersion(session_.versions, firmware,
                                              QApplication::applicationFilePath().toStdString(),
                                              starter, s.LanguageIndex, lookup);
    if (out.kind == SwitchOutcome::Kind::Started) {
        // The other version takes over at once; nothing is asked or saved.
        QCoreApplication::exit(0);
        return;
    }
    ShowText(this, Q(FormatMessage(out.message, s.LanguageIndex)), s.LanguageIndex,
             out.kind == SwitchOutcome::Kind::NoVersion ? Icon::None : Icon::Error);
}

void frmMain::FileSave() {
    ProgramState& s = session_.state;
    // An untitled document has no file of its own to overwrite, so Save works as Save As.
    if (s.Untitled) {
        FileSaveAs();
        return;
    }
    const Language lang = s.LanguageIndex;
    // An existing file is overwritten only after OK.
    if (ShowText(this, Q(OverwriteQuestion(s.DocumentPath, lang)), lang, Icon::Question,
                 Buttons::OkCancel) != Answer::Ok)
        return;
    saveDocument();
}

void frmMain::FileSaveAs() {
    ProgramState& s = session_.state;
    const Language lang = s.LanguageIndex;
    // A document of its own file starts there; an untitled one in the folder last used.
    QString preset = Q(s.DocumentPath);
    // For an untitled document the preset keeps only the document's file name and places it in the
    // folder last used.
    if (s.Untitled && !lastFolder().isEmpty())
        preset = QDir(lastFolder()).filePath(Q(FileNameOf(s.DocumentPath)));
    const auto chosen = Dialogs().saveFileName(this, preset, Q(DataFileFilter(lang)));
    if (!chosen) return;
    const std::string previous = s.DocumentPath;
    // The chosen name passes through WithDataExtension before the save.
    s.DocumentPath = WithDataExtension(U(*chosen));
    saveDocument();
    if (s.Untitled) s.DocumentPath = previous; // the save failed: the document keeps its name
}

// ---------------------------------------------------------------- recent files and folders

QStringList frmMain::RecentFiles() const {
    return storedRecentFiles();
}

QString frmMain::lastFolder() const {
    QSettings store = placementStore();
    store.beginGroup(QString::fromLatin1(kFilesGroup));
    return store.value(QString::fromLatin1(kFolderKey)).toString();
}

void frmMain::rememberFile(const std::string& path, bool recent) {
    // The file's folder is always stored as the last folder. With recent set, the file also goes
    // through AddRecentFile, capped at kRecentFileCount, and the menu is rebuilt.
    const QFileInfo file(Q(absolutePath(path)));
    {
        QSettings store = placementStore();
        store.beginGroup(QString::fromLatin1(kFilesGroup));
        store.setValue(QString::fromLatin1(kFolderKey), file.absolutePath());
    }
    if (!recent) return;
    std::vector<std::string> files;
    for (const QString& f : storedRecentFiles())
        files.push_back(U(f));
    AddRecentFile(files, U(file.absoluteFilePath()), kRecentFileCount);
    QStringList stored;
    for (const std::string& f : files)
        stored << Q(f);
    storeRecentFiles(stored);
    showRecentFiles();
}

void frmMain::showRecentFiles() {
    QMenu* file = menus_.value(QStringLiteral("mnuFile"));
    QAction* below = menuActions_.value(QStringLiteral("mnuFileBar3"));
    if (!file || !below) return;
    // The old recent entries are deleted before the new ones are made, so the menu never holds
    // both at once.
    qDeleteAll(recentActions_);
    recentActions_.clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size() && i < kRecentFileCount; ++i) {
        const QString path = files.at(i);
        // Entries are numbered from 1 and shown with the platform's path separators, while the
        // action's data keeps the stored path.
        auto* a = new QAction(Q(RecentFileCaption(i + 1, U(QDir::toNativeSeparators(path)))), file);
        a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] {
            OpenFile(path);
            // Opening a recent file does not go through RunMenuCommand, so it takes its own
            // checkpoint.
            history_->Checkpoint();
        });
        file->insertAction(below, a);
        recentActions_ << a;
    }
    // The separator below the list shows only while there are recent files.
    below->setVisible(!recentActions_.isEmpty());
}

// ---------------------------------------------------------------- undo and redo

void frmMain::enableHistoryCommands() {
    // Undo and Redo each drive one menu entry and one toolbar button, and a missing one is
    // skipped.
    for (const auto& [menu, key, can] : {std::tuple{"mnuUndo", "Undo", history_->CanUndo()},
                                         std::tuple{"mnuRedo", "Redo", history_->CanRedo()}}) {
        if (QAction* a = menuActions_.value(QString::fromLatin1(menu))) a->setEnabled(can);
        if (QAction* b = buttons_.value(QString::fromLatin1(key))) b->setEnabled(can);
    }
}

void frmMain::Undo() {
    // What is still being typed is a step of its own, and the first to go.
    CommitPendingEdits();
    history_->Checkpoint();
    history_->Undo();
}

void frmMain::Redo() {
    CommitPendingEdits();
    history_->Checkpoint();
    history_->Redo();
}

// ---------------------------------------------------------------- channels as CSV

void frmMain::ExportChannels() {
    ProgramState& s = session_.state;
    const Language lang = s.LanguageIndex;
    CommitPendingEdits();
    // The suggested name is the document's base name with .csv added: "radio.dat" gives
    // "radio.csv", and an empty name gives "channels.csv".
    QString name = QFileInfo(Q(FileNameOf(s.DocumentPath))).completeBaseName();
    if (name.isEmpty()) name = QStringLiteral("channels");
    // The folder last used, else the document's own; an untitled document has none.
    QString folder = lastFolder();
    if (folder.isEmpty() && !s.Untitled) folder = QFileInfo(Q(s.DocumentPath)).absolutePath();
    name += QStringLiteral(".csv");
    const auto chosen = Dialogs().saveFileName(
        this, folder.isEmpty() ? name : QDir(folder).filePath(name), Q(ChannelCsvFilter(lang)));
    if (!chosen) return;
    QString path = *chosen;
    // A name typed without an extension gets .csv added, and a name with another extension keeps
    // it.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    const std::string csv = ExportChannelsCsv(s);
    std::string why;
    if (!WriteFileAtomically(
            U(path), ConstBytes(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()),
            &why)) {
        // On failure, why holds the reason, which is shown after the path.
        ShowText(this, Q(WithFailureLine(MessageText(Msg::FileError, lang), U(path) + ": " + why)),
                 lang, Icon::Error);
        return;
    }
    // An export is not a document, so only its folder is remembered, and it does not join the
    // recent list.
    rememberFile(U(path), false);
}

void frmMain::ImportChannels() {
    ProgramState& s = session_.state;
    const Language lang = s.LanguageIndex;
    CommitPendingEdits();
    // A checkpoint before the import keeps the import as a step of its own, so it can be undone
    // alone.
    history_->Checkpoint();
    const auto chosen = Dialogs().openFileName(this, Q(ChannelCsvFilter(lang)), lastFolder());
    if (!chosen) return;
    const std::string path = U(*chosen);
    rememberFile(path, false);
    std::string text, why;
    if (ReadWholeFile(path, text, &why) != ReadStatus::Ok) {
        ShowText(this, Q(WithFailureLine(MessageText(Msg::FileError, lang), path + ": " + why)),
                 lang, Icon::Error);
        return;
    }
    const ChannelCsvImport imported = ImportChannelsCsv(s, text);
    if (!imported.ok()) {
        // A bad cell refuses the whole file: nothing is imported.
        ShowText(this, Q(FormatMessage(imported.error->message, lang) + "\r\n" + path), lang,
                 Icon::Error);
        return;
    }
    ApplyChannelImport(s, imported);
    // The new table is one step, whatever the windows show of it.
    history_->Checkpoint();
    ShowDocumentAgain();
    // Any warning shows only after the windows already show the imported channels.
    if (const auto warning = imported.warning())
        ShowText(this, Q(FormatMessage(*warning, lang)), lang, Icon::Warning);
}

// ---------------------------------------------------------------- language, placement, exit

void frmMain::ApplyLanguageIfChanged() {
    // The language can be changed in another window, and the main window catches up when it is
    // activated again.
    if (session_.state.LanguageIndex == languageShown_) return;
    languageShown_ = session_.state.LanguageIndex;
    Change_Language();
    // The child windows are reopened rather than recaptioned, so they are built again in the new
    // language.
    CloseCurAllWindows();
    ShowChannelGrid();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only activation, not deactivation, checks the language.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyLanguageIfChanged();
}

void frmMain::restorePlacement() {
    QSettings store = placementStore();
    store.beginGroup(QString::fromLatin1(kPlacementGroup));
    const int left = TwipsToPixels(readTwips(store, kLeft));
    const int top = TwipsToPixels(readTwips(store, kTop));
    const int w = TwipsToPixels(readTwips(store, kWidth));
    const int h = TwipsToPixels(readTwips(store, kHeight));
    store.endGroup();
    // The size is at least 400 × 300 pixels, so a stored 0 still gives a usable window.
    resize(qMax(w, 400), qMax(h, 300));
    move(left, top);
}

void frmMain::RestoreMachineSettings() {
    // A minimized window's geometry is not stored, which keeps the last stored placement.
    // normalGeometry, when valid, gives the frame of a maximized window as it was before it was
    // maximized.
    if (!isMinimized()) {
        QSettings store = placementStore();
        store.beginGroup(QString::fromLatin1(kPlacementGroup));
        const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
        store.setValue(QString::fromLatin1(kLeft.key), QString::number(PixelsToTwips(g.x())));
        store.setValue(QString::fromLatin1(kTop.key), QString::number(PixelsToTwips(g.y())));
        store.setValue(QString::fromLatin1(kWidth.key), QString::number(PixelsToTwips(g.width())));
        store.setValue(QString::fromLatin1(kHeight.key),
                       QString::number(PixelsToTwips(g.height())));
        store.endGroup();
        // sync writes the values at once, instead of waiting for the handle to be destroyed.
        store.sync();
    }
    // Failures are ignored: the flags are only a record of radios seen.
    WriteSettingFile(SettingFilePath(session_.state.HomeDir), ExitSettingRecord(session_.state));
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Exit, the close box and the end of the session offer to save unsaved
    // changes; Cancel keeps the program running.
    if (!SaveChangesFirst()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // The windows close before the settings are written, so what they commit as they go down is
    // already in the state that ExitSettingRecord reads.
    CloseCurAllWindows();
    RestoreMachineSettings();
    event->accept();
}

} // namespace korvel::gui
