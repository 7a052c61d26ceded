/*
 * Maps window unit names to code that builds them, in two lookup tables. One table makes editor
 * windows that the main window keeps as children; the other runs modal dialogs to completion.
 * CreateChildWindow, RunModalWindow and CanBuildWindow all look names up in these same two tables,
 * so a name added to a table becomes buildable, and is reported as buildable, at once.
 */
#include "app/gui/ChildWindows.h"

#include "app/gui/FrmAbout.h"
#include "app/gui/FrmSetLanguage.h"
#include "app/gui/frmMain.h"
#include "editors/gui/FrmCHBatch.h"
#include "editors/gui/FrmEmbMsg.h"
#include "editors/gui/FrmKeyAssignm.h"
#include "editors/gui/FrmOptFeatures.h"
#include "editors/gui/FrmScanInfo.h"
#include "editors/gui/frmCommChInfo.h"
#include "link/gui/FrmComSet.h"
#include "link/gui/FrmPassWord.h"
#include "model/gui/FrmModelInfo.h"
#include "print/gui/FrmPrintList.h"
#include "testmode/gui/FrmTestData.h"

#include <map>

namespace korvel::gui {
namespace {

using ChildFactory = QWidget* (*)(frmMain&);
// The table is a function-local static, built on first use and shared by every later lookup; names
// match exactly and are case-sensitive, as the mixed "frmCommChInfo"/"FrmEmbMsg" keys show.
const std::map<QString, ChildFactory>& childFactories() {
    static const std::map<QString, ChildFactory> table = {
        {QStringLiteral("frmCommChInfo"),
         [](frmMain& m) -> QWidget* {
             // The grid and FrmScanInfo share the session's channelViews. The capture keeps main
             // as a plain QObject* because qobject_cast<frmMain*> only succeeds while the object
             // is still an frmMain; once frmMain's destructor has run, the cast yields null and
             // the toggle is skipped.
             auto* grid = new frmCommChInfo(m.state(), m.session().channelViews);
             // Cut, Copy, Paste and Delete show while the grid is the active window.
             QObject::connect(grid, &frmCommChInfo::channelEditCommandsShown, &m,
                              [main = static_cast<QObject*>(&m)](bool show) {
                                  // Nothing to show once the main window is being taken
                                  // down (it hides its children on the way).
                                  if (auto* alive = qobject_cast<frmMain*>(main))
                                      alive->ShowCHInfo(show);
                              });
             return grid;
         }},
        {QStringLiteral("FrmEmbMsg"),
         [](frmMain& m) -> QWidget* { return new FrmEmbMsg(m.state()); }},
        {QStringLiteral("FrmOptFeatures"),
         [](frmMain& m) -> QWidget* { return new FrmOptFeatures(m.state()); }},
        {QStringLiteral("FrmKeyAssignm"),
         [](frmMain& m) -> QWidget* { return new FrmKeyAssignm(m.state()); }},
        {QStringLiteral("FrmScanInfo"),
         [](frmMain& m) -> QWidget* {
             return new FrmScanInfo(m.state(), m.session().channelViews);
         }},
    };
    return table;
}

using ModalRunner = void (*)(frmMain&);
// Each runner builds its dialog on the stack and blocks in exec(), so the window is gone again
// before the runner returns.
const std::map<QString, ModalRunner>& modalRunners() {
    static const std::map<QString, ModalRunner> table = {
        {QStringLiteral("FrmModelInfo"),
         [](frmMain& m) {
             FrmModelInfo w(m);
             w.exec();
         }},
        {QStringLiteral("FrmComSet"),
         [](frmMain& m) {
             FrmComSet w(m);
             w.exec();
         }},
        {QStringLiteral("FrmPassWord"),
         [](frmMain& m) {
             // The password dialog gets the password field and the language as an int rather than
             // the whole program state.
             FrmPassWord w(m.state().ProgramPassword, static_cast<int>(m.state().LanguageIndex),
                           &m);
             w.exec();
         }},
        {QStringLiteral("FrmSetLanguage"),
         [](frmMain& m) {
             FrmSetLanguage w(m.state(), &m);
             w.exec();
             // The language is applied only after the dialog closes, so the main window redraws in
             // the new language just once.
             m.ApplyLanguageIfChanged();
         }},
        {QStringLiteral("FrmCHBatch"),
         [](frmMain& m) {
             FrmCHBatch w(m.state(), &m);
             w.exec();
         }},
        {QStringLiteral("FrmTestData"),
         [](frmMain& m) {
             // The factory's window exists only in test mode.
             if (!m.state().TestModeEnabled) return;
             // Outside test mode the runner returns without showing anything, yet RunModalWindow
             // still reports true, since the name was found.
             FrmTestData w(m.state(), &m);
             w.exec();
         }},
        {QStringLiteral("FrmPrintList"),
         [](frmMain& m) {
             FrmPrintList w(m.state(), &m);
             w.exec();
         }},
        {QStringLiteral("frmAbout"),
         [](frmMain& m) {
             // The English box has a layout of its own.
             if (m.state().LanguageIndex == Language::English) {
                 // Which box class runs depends only on LanguageIndex at the moment of the call.
                 FrmAbout2 box(&m);
                 box.exec();
             } else {
                 frmAbout box(&m);
                 box.exec();
             }
         }},
    };
    return table;
}

} // namespace

// An unknown name gives nullptr without building anything; a known one builds a new window on
// every call.
QWidget* CreateChildWindow(const QString& name, frmMain& main) {
    const auto& table = childFactories();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second(main);
}

// False means the name is in neither the modal table nor the run; true does not say the dialog was
// accepted.
bool RunModalWindow(const QString& name, frmMain& main) {
    const auto& table = modalRunners();
    const auto it = table.find(name);
    if (it == table.end()) return false;
    it->second(main);
    return true;
}

// A name is buildable when either table has it, which matches what CreateChildWindow or
// RunModalWindow would accept.
bool CanBuildWindow(const QString& name) {
    return childFactories().count(name) != 0 || modalRunners().count(name) != 0;
}

} // namespace korvel::gui
