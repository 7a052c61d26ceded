// korvel-icon: the program's icon for the desktop's hicolor theme, drawn at
// build time by the code that draws it in the program's own windows.
//   korvel-icon DIR SIZE...   writes DIR/<n>x<n>/apps/korvel.png for each size n
#include "app/gui/ToolbarIcons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: korvel-icon DIR SIZE...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display at build time
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/korvel.png");
        const QImage image = korvel::gui::ToolbarImage(QStringLiteral("KORVEL"), size);
        if (size <= 0 || image.isNull() || !QDir().mkpath(folder) || !image.save(file)) {
            std::fprintf(stderr, "korvel-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
