/*
 * Builds both about boxes in code: a large bold title, a version line made from the three version
 * macros, and a right-aligned button row whose OK closes the box with accept. The chinese flag
 * picks the language of every text and adds a second button that only shows an information
 * message; the name passed in becomes the dialog's object name.
 */
#include "app/gui/FrmAbout.h"

#include "app/MainTexts.h"
#include "app/gui/DialogService.h"
#include "app/gui/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef KORVEL_VERSION_MAJOR
// Used only when the build does not define the version numbers.
#define KORVEL_VERSION_MAJOR 3
#define KORVEL_VERSION_MINOR 0
#define KORVEL_VERSION_PATCH 0
#endif

namespace korvel::gui {

AboutBox::AboutBox(const char* name, bool chinese, QWidget* parent) : QDialog(parent) {
    const Language lang = chinese ? Language::Chinese : Language::English;
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(Q(kAboutCaption(lang)));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Q(kApplicationTitle));
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    // Makes the title eight points larger than the label's default font.
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    auto* version = new QLabel(Q(
        AboutVersionText(lang, KORVEL_VERSION_MAJOR, KORVEL_VERSION_MINOR, KORVEL_VERSION_PATCH)));
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(title);
    layout->addWidget(version);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(Q(kOkCaption(lang)));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter anywhere in the box presses OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    if (chinese) {
        auto* info = new QPushButton(Q(kSystemInfoCaption(lang)));
        info->setObjectName(QStringLiteral("cmdSysInfo"));
        // This platform has no system information tool to start.
        connect(info, &QPushButton::clicked, this,
                [this] { ShowText(this, Q(kNoSystemInfo), Language::Chinese, Icon::Information); });
        buttons->addWidget(info);
    }
    layout->addLayout(buttons);
}

} // namespace korvel::gui
