// The floor of the start-up benchmark: a bare Qt Widgets program that maps one window of the
// about window's size and ends at its first paint, timed the way the program times its own
// steps (StartTrace).

#include "ui/widgets/StartTrace.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    StartTrace::mark("main");
    QApplication app(argc, argv);
    StartTrace::mark("platform");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(420, 240);
    StartTrace::markFirstPaint(&window, "shown");
    window.show();
    return QApplication::exec();
}
