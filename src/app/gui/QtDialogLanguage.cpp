/*
 * Installs or removes one Qt translator for Qt's built-in dialogs, keeping it in function statics
 * across calls.
 */
#include "app/gui/QtDialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvel::gui {

bool ShowQtDialogsIn(Language lang) {
    static QTranslator* chinese = nullptr;
    static bool installed = false;
    if (lang != Language::Chinese) {
        // Removes it only when it was installed; English always reports success.
        if (installed) QCoreApplication::removeTranslator(chinese);
        installed = false;
        return true;
    }
    if (installed) return true;
    if (!chinese) {
        chinese = new QTranslator(QCoreApplication::instance());
        // qtbase holds the texts of the file, printer and message dialogs.
        if (!chinese->load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            // A failed load frees the translator, so the next Chinese request tries loading again.
            delete chinese;
            chinese = nullptr;
            return false;
        }
    }
    installed = QCoreApplication::installTranslator(chinese);
    return installed;
}

} // namespace korvel::gui
