// The floor of the start-up benchmark: a bare Qt Widgets program that maps one window of the
// about window's size and ends at its first paint, timed the way the program times its own
// steps (StartTrace). With --text the window holds one label of one line, so that the floor
// pays too what any window that shows text pays before its first paint (the font database
// and one font loaded and shaped).

#include "ui/widgets/StartTrace.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    StartTrace::mark("main");
    QApplication app(argc, argv);
    StartTrace::mark("platform");
    const bool text = QApplication::arguments().contains(QStringLiteral("--text"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    if (text) {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Une ligne de texte")));
    }
    window.resize(420, 240);
    StartTrace::markFirstPaint(&window, "shown");
    window.show();
    return QApplication::exec();
}
