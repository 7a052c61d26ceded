#include "app/gui/AppStartup.h"

#include "app/NewDocument.h"
#include "app/Startup.h"
#include "app/gui/DialogService.h"
#include "app/gui/MessageNotifier.h"
#include "app/gui/QtText.h"
#include "app/gui/frmMain.h"
#include "app/gui/frmSplash.h"
#include "link/gui/LinkUi.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

namespace korvel::gui {

AppStartup::AppStartup(Session& session) : session_(session) {}
AppStartup::~AppStartup() {
    session_.state.Editor.Notifier = nullptr;
    if (splash_) delete splash_.data();
}

frmSplash* AppStartup::splash() const {
    return splash_.data();
}

std::string SystemLocaleName() {
    return U(QLocale::system().name());
}

void AppStartup::Main(const StartupOptions& options) {
    ProgramState& s = session_.state;
    s.HomeDir = options.home;

    // The channel value layer's warnings show as message boxes from the start
    // (a template or area plan outside the band warns like any entry).
    notifier_ = std::make_unique<MessageNotifier>(s, nullptr);
    s.Editor.Notifier = notifier_.get();

    StartupHooks hooks;
    hooks.showMessage = [&s](const Message& m) {
        ShowText(nullptr, Q(FormatMessage(m, s.LanguageIndex)), s.LanguageIndex);
    };
    hooks.showSplash = [this, &s, &options] {
        const char* picture = s.LanguageIndex == Language::Chinese ? "StartC.jpg" : "StartE.jpg";
        splash_ = new frmSplash(QPath(s.HomeDir / picture), options.splashMilliseconds,
                                [this] { showMain(); });
        emit splashCreated();
        // Already over (see showMain): a closed splash is not shown again.
        if (!splash_ || showWhenCreated_) return;
        splash_->show();
        splash_->repaint(); // painted at once, before the slower steps that follow
    };

    const StartupOutcome out =
        RunStartup(s, options.localeName, session_.portsPresent(), hooks, StandardResetHooks());
    session_.versions = out.versions;
    session_.comPort = out.comPort;
    session_.fullRange = out.fullRange;

    // The main window exists from here on; it loads when the splash ends.
    main_ = std::make_unique<frmMain>(session_);
    link_ = std::make_unique<LinkUi>(session_, *main_);
    if (showWhenCreated_) showMain();
}

void AppStartup::endSplash() {
    if (splash_) splash_->finish();
}

void AppStartup::showMain() {
    // Showing the splash runs the event loop, so its timer or a click can end
    // it before the later steps have made the main window: that then shows as
    // soon as it exists.
    if (!main_) {
        showWhenCreated_ = true;
        return;
    }
    showWhenCreated_ = false;
    emit splashClosed();
    main_->Load();
    main_->show();
    emit mainShown();
}

} // namespace korvel::gui
