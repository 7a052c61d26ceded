/*
 * Stands in for the program's dialog service. `message` records every message. A question that has
 * more than an OK button takes the next scripted answer. Open and save dialogs log their arguments
 * and then share one queue of scripted file choices.
 */
#include "support/ScriptedDialogs.h"

#include <QTest>

namespace korvel::test {

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& s : shown_)
        out << s.text;
    return out;
}

gui::Answer ScriptedDialogs::message(QWidget*, const gui::MessageRequest& r, Language) {
    shown_.push_back({r.text, r.icon, r.buttons, r.title});
    // OK-only messages are recorded but never use up a scripted answer.
    if (r.buttons == gui::Buttons::Ok) return gui::Answer::Ok;
    if (answers_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + r.text), __FILE__,
                     __LINE__);
        return gui::Answer::Cancel;
    }
    const gui::Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::nextFile() {
    // The count includes dialogs that had no script, so a test can see that one was opened.
    ++fileDialogs_;
    if (files_.empty()) {
        QTest::qFail("unscripted file dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    const FileChoice choice = files_.front();
    files_.pop_front();
    // A scripted cancel gives no path, just as an unscripted dialog does.
    if (!choice.chosen) return std::nullopt;
    return choice.path;
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget*, const QString& filter,
                                                     const QString& folder) {
    // The filter is logged before the answer is taken, so it is kept even when that dialog fails
    // the test.
    filters << filter;
    openFolders_ << folder;
    return nextFile();
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget*, const QString& preset,
                                                     const QString& filter) {
    filters << filter;
    savePresets_ << preset;
    return nextFile();
}

} // namespace korvel::test
