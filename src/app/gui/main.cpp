// The KORVEL programming tool.
#include "app/ProgramFolder.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    const auto home = korvel::TakeHomeOption(argc, argv);
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("KORVEL");
    w.resize(800, 600);
    w.show();
    (void)home;
    return app.exec();
}
