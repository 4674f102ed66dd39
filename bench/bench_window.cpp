// The main window over a 100,000-line sheet, on a real display (run it under Xvfb): the
// time from the load to the first paint that shows the last line, then a scroll through
// the whole sheet in steps, each step painted before the next.

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the paints of the sheet list's viewport.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

bool lastLineShown(QListView *list)
{
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    return last.isValid() && list->viewport()->rect().intersects(list->visualRect(last));
}

// The most memory the process has held, as the kernel counts it (VmHWM).
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

// Lays out the sample folder in a process of its own: the sample lines it builds must not
// count in the peak memory of the program that opens them.
int layOut(const QString &folder, qsizetype n)
{
    const AppDir dir(folder);
    return SampleSheet::layOut(dir, QStringLiteral("Courant"), SampleSheet::inDateOrder(n)) ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--lay-out")
        return layOut(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QApplication app(argc, argv);
    const qsizetype n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    QTemporaryDir temp;
    const AppDir dir(temp.path());
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--lay-out"), temp.path(), QString::number(n)}) != 0)
        qFatal("cannot lay out the sample folder");
    Settings settings;
    if (!settings.load(dir))
        qFatal("cannot read the settings");
    FakeServices fakes;
    Book book(dir, settings);
    FrmGene gene(book, fakes.services());
    FrmGeneView view(gene);
    PaintCounter counter;
    QListView *list = view.sheetList();
    list->viewport()->installEventFilter(&counter);

    // The floor beside it: a bare window of the same process shown to its first paint.
    std::vector<double> floors;
    for (int i = 0; i < 5; ++i) {
        QWidget bare;
        bare.resize(420, 240);
        PaintCounter painted;
        bare.installEventFilter(&painted);
        QElapsedTimer shown;
        shown.start();
        bare.show();
        while (painted.paints == 0)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        floors.push_back(static_cast<double>(shown.nsecsElapsed()) / 1e6);
    }
    std::sort(floors.begin(), floors.end());
    const double floor = floors[floors.size() / 2];

    // The window is on screen first: what is timed is the open of the sheet in it.
    view.placeOnScreen();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    counter.paints = 0;
    QElapsedTimer timer;
    timer.start();
    gene.load();
    const double loaded = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    while (counter.paints == 0 || !lastLineShown(list))
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPaint = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("window %lld lines: load %.1f ms, to first paint showing the last line %.1f ms\n",
                static_cast<long long>(book.sheet().size()), loaded, firstPaint);

    // 200 jumps from the top to the bottom, each painted at once.
    std::vector<double> steps;
    const int count = 200;
    for (int s = 0; s <= count; ++s) {
        const int row = static_cast<int>((book.sheet().size() - 1) * s / count);
        QElapsedTimer step;
        step.start();
        list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        list->viewport()->repaint();
        steps.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    double total = 0;
    for (double t : steps)
        total += t;
    std::printf("scroll %d steps: total %.1f ms, median %.2f ms, slowest %.2f ms\n", count + 1,
                total, steps[steps.size() / 2], steps.back());
    std::printf("peak resident memory %.1f MiB\n", peakResidentMiB());
    reportHeading();
    // The load and first paint have no target of their own: beside the floor, for the record.
    const auto lines = static_cast<long long>(book.sheet().size());
    reportBeside("load", lines, loaded, floor);
    reportBeside("first paint", lines, firstPaint, floor);
    const bool met = reportAgainst("peak resident memory", lines, peakResidentMiB(), 60, 1, "MiB");
    return lastLineShown(list) && met ? 0 : 1;
}
