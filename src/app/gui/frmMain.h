// The main window: a multiple-document frame with the menus, the command
// toolbar, the tree pane with its splitter, the status bar and the editor
// windows as child windows. It owns the open document's lifecycle.
#pragma once

#include "app/gui/Session.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QTimer;

namespace korvel::gui {

class DocumentHistory;

// The radio link's commands as the main window starts them.
class LinkCommands {
public:
    virtual ~LinkCommands() = default;
    virtual void StartRead() = 0;
    virtual void StartWrite() = 0;
    virtual void ReadRMGDataFromRadio() = 0;
    // A new document: the link's counters go back to their idle values.
    virtual void ResetBookkeeping() = 0;
    // Program > Verify: reads the radio and lists where it differs from the document.
    virtual void StartVerify() = 0;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Session& session, QWidget* parent = nullptr);
    ~frmMain() override;

    Session& session() { return session_; }
    ProgramState& state() { return session_.state; }
    QMdiArea* mdiArea() const { return mdi_; }
    Language languageShown() const { return languageShown_; }

    void setLink(LinkCommands* link) { link_ = link; }
    // The document's undo history (Edit > Undo and Redo).
    DocumentHistory& history() { return *history_; }

    // Load: window placement, hidden entries, captions, tree and a new document.
    void Load();

    // Public operations of the window.
    void Change_Language();
    void ShowCHInfo(bool show);
    bool FindWindowByName(const QString& name) const;
    void CloseCurAllWindows();
    void ReadRMGDataFromRadio();
    void LoadNewDoc();

    // Gives the focus to the child window of that name, or loads, shows and
    // cascades it; returns it (nullptr when no window answers to the name).
    QWidget* ShowChildWindow(const QString& name);
    // The loaded child window of that name, or nullptr.
    QWidget* ChildWindow(const QString& name) const;
    // After a new document has been built: the captions and status bar, then the channel grid.
    void ShowNewDocument();
    // Opens the channel grid, sets the caption and cascades.
    void ShowChannelGrid();

    // The caption rule and the status bar.
    void SetCaption();
    void UpdateStatusBar();

    // The File menu's flows.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Opens a data file by its path (a file of the File menu's recent list).
    void OpenFile(const QString& path);
    // The channel table as a spreadsheet (CSV) and back, as one undo step.
    void ExportChannels();
    void ImportChannels();
    // The files opened or saved lately, newest first, as the File menu lists them.
    QStringList RecentFiles() const;

    // Before the open document is replaced or the program ends: what is still
    // being typed is committed and, with unsaved changes, the user is asked
    // "File has been modify,save it now?". Yes saves (a document never saved
    // goes through Save As); false when the command must stop (Cancel, or a
    // save that was cancelled or failed).
    bool SaveChangesFirst();

    // Edit > Undo and Redo: a value still being typed becomes a step first.
    void Undo();
    void Redo();
    // Every open window shows the document again (after an undo or an import).
    void ShowDocumentAgain();

    // Read and write commands of the Program menu and the toolbar.
    void ReadFromRadio();
    void WriteToRadio();

    // Starts the program version that matches the firmware and ends this one,
    // or says why it cannot.
    void SwitchVersion(const std::string& firmware);

    // Every open child window that holds a value still being typed commits it;
    // false when a window refused its value (it told the user): no write then.
    bool CommitPendingEdits();

    // The exit steps: window placement and Setting.ini.
    void RestoreMachineSettings();

    // Runs a menu entry's command by its name (menus, toolbar and tree go through it).
    void RunMenuCommand(const QString& name);

    // Applies a language changed by the language window (the activation rule).
    void ApplyLanguageIfChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildTreePane();
    void buildStatusBar();
    void SetMainCaptions();
    void BuildTree();
    void restorePlacement();
    void saveDocument();
    // Opens `path` as File > Open does once the file is chosen.
    void loadDocument(const std::string& path);
    // Where the file dialogs start: the folder last used (empty: none yet).
    QString lastFolder() const;
    void rememberFile(const std::string& path, bool recent);
    void showRecentFiles();
    void enableHistoryCommands();
    // After a file has been opened: offers the program version its model needs.
    void CheckFileVersion(const std::string& fileVersion);
    void onTreeItem(QTreeWidgetItem* item);

    Session& session_;
    LinkCommands* link_ = nullptr;
    Language languageShown_ = Language::English;

    QMdiArea* mdi_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* treePane_ = nullptr;    // Picture1
    QLabel* productLabel_ = nullptr; // Label1
    QTreeWidget* tree_ = nullptr;    // TreeView1
    QToolBar* toolbar_ = nullptr;    // tbToolBar
    QLabel* panels_[3] = {};
    QMap<QString, QAction*> menuActions_; // by entry name
    QMap<QString, QMenu*> menus_;         // top-level and sub menus by name
    QMap<QString, QAction*> buttons_;     // toolbar buttons by key
    DocumentHistory* history_ = nullptr;
    QList<QAction*> recentActions_; // the File menu's recent files
};

} // namespace korvel::gui
