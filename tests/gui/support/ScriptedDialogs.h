// The dialog service of the tests: answers questions and file dialogs from a
// script and records every message shown, so a test can check both.
#pragma once

#include "app/gui/DialogService.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace korvel::test {

class ScriptedDialogs : public gui::DialogService {
public:
    ScriptedDialogs() { gui::SetDialogs(this); }
    ~ScriptedDialogs() override { gui::SetDialogs(nullptr); }

    struct Shown {
        QString text;
        gui::Icon icon;
        gui::Buttons buttons;
        QString title;
    };

    // The next answers, in order. A message with an OK button only needs none;
    // a question without a scripted answer fails the test (and gets Cancel).
    void answer(gui::Answer a) { answers_.push_back(a); }
    // The next file dialog returns this path (nothing: the user cancels).
    void chooseFile(const std::optional<QString>& path) {
        files_.push_back({path.has_value(), path.value_or(QString())});
    }

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    QString lastText() const { return shown_.empty() ? QString() : shown_.back().text; }
    void clear() { shown_.clear(); }
    bool scriptUsedUp() const { return answers_.empty() && files_.empty(); }
    // Presets the save dialog received, in order.
    const QStringList& savePresets() const { return savePresets_; }
    // Folders the open dialog started in, in order.
    const QStringList& openFolders() const { return openFolders_; }
    int fileDialogs() const { return fileDialogs_; }

    gui::Answer message(QWidget* parent, const gui::MessageRequest& r, Language lang) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& filter,
                                        const QString& folder = {}) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& preset,
                                        const QString& filter) override;
    QStringList filters;

private:
    std::optional<QString> nextFile();

    std::deque<gui::Answer> answers_;
    struct FileChoice {
        bool chosen; // false: the user cancels the dialog
        QString path;
    };
    std::deque<FileChoice> files_;
    std::vector<Shown> shown_;
    QStringList savePresets_;
    QStringList openFolders_;
    int fileDialogs_ = 0;
};

} // namespace korvel::test
