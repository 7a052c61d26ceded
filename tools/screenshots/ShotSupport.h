// What every korvel-shots-* program shares: waiting for a window to settle,
// saving its picture, and the program's entry with its output folder.
#pragma once

#include "app/Messages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace korvel::shots {

// Lets the window's layout, fonts and frame settle before it is grabbed.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

inline bool Save(QWidget* w, const QString& path) {
    Settle();
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Lays the window out at its own size, shows it and saves NAME-SUFFIX.png in `out`.
inline bool SaveShown(QWidget& w, const QDir& out, const QString& name, const QString& suffix) {
    w.adjustSize();
    w.show();
    return Save(&w, out.filePath(name + "-" + suffix + ".png"));
}

// main(): `shoot` makes the pictures into the folder named on the command line.
inline int Run(int argc, char** argv, const char* program,
               const std::function<bool(const QDir&)>& shoot) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 3;
    }
    return shoot(out) ? 0 : 3;
}

// main() of a program whose pictures come in both languages: `shoot` runs for
// English (suffix "en"), then Chinese ("zh"), on the build's program folder
// (bin/ beside this program's folder).
using ShootInLanguage = std::function<bool(const std::filesystem::path& home, Language lang,
                                           const QString& suffix, const QDir& out)>;
inline int RunInBothLanguages(int argc, char** argv, const char* program,
                              const ShootInLanguage& shoot) {
    return Run(argc, argv, program, [&shoot](const QDir& out) {
        const std::filesystem::path home =
            (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toStdString();
        return shoot(home, Language::English, QStringLiteral("en"), out) &&
               shoot(home, Language::Chinese, QStringLiteral("zh"), out);
    });
}

} // namespace korvel::shots
