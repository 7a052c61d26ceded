// What every korvel-shots-* program shares: waiting for a window to settle,
// saving its picture, and the program's entry with its output folder.
#pragma once

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>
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

} // namespace korvel::shots
