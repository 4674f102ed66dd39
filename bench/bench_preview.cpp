// The print preview of the account listing of a large sheet, as the program runs it: "Oui" to
// "...Le Listing   d'un Compte", then the time until the preview has painted its first sheet,
// the program's resident memory before, at that moment and once the preview is closed. Each
// run is a process of its own, so that one run's memory does not weigh on the next. Beside
// it, in the same run: the preview as it was before (every page recorded as lists of strings,
// every sheet laid out and drawn by QPrintPreviewWidget before the first is shown), and the
// listing printed into the record alone, the floor of any preview.

#include "Median.h"
#include "SampleSheet.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/AppDir.h"
#include "core/RecordingPrinter.h"
#include "listings/PrintedListings.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/services/PrintLayout.h"
#include "ui/widgets/services/QtPrinter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// Reads one field of the process's status in MiB. The key carries its colon, so that "VmRSS:"
// cannot match a longer name; the first number after it is in kB, and a line "VmRSS: 204800 kB"
// gives 200.0. If the file does not open or no line starts with the key, the result is -1, which
// the callers print as it is.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The preview as it was: the whole document laid out, then drawn by QPrintPreviewWidget.
namespace Before {

// One text ready to draw. The baseline is in device pixels before the sheet's scale is applied,
// since render() scales the painter and not the positions.
struct Placed
{
    QPointF baseline;
    QString text;
    QFont font;
    Printer::Rgb colour;
};
// Within this namespace the name hides the ledger's Sheet, which recordSizes() uses further down.
struct Sheet
{
    QList<Placed> texts;
    double scale = 1;
};

QPointF originOf(const PrintedPage &page, QPaintDevice &device)
{
    // The page's origin is in units of 1440 to the inch and is negated: an originLeft of -720 on a
    // device of 1200 dpi moves the text 600 pixels to the right.
    return {-page.originLeft / 1440.0 * device.logicalDpiX(),
            -page.originTop / 1440.0 * device.logicalDpiX()};
}

QList<Sheet> layOut(const PrintedDocument &document, QPaintDevice &device, const QSizeF &area)
{
    // The first pass finds one scale for the whole document, the smallest that a page asks for, so
    // that the text has the same reduction on all sheets. It never exceeds 1: small pages are not
    // enlarged.
    double scale = 1;
    for (const PrintedPage &page : document.pages) {
        const QPointF origin = originOf(page, device);
        double height = origin.y();
        double width = 0;
        for (const PrintedLine &line : page.lines) {
            const QFontMetricsF m(PrintLayout::fontFor(line.font), &device);
            height += m.lineSpacing();
            // Columns count from 1 and are as wide as a "0" of the line's font: with digits of 8
            // pixels, column 11 starts 80 pixels right of the origin. The text itself is measured
            // with its real width.
            for (const Printer::Item &item : line.items)
                width = qMax(width, origin.x() + (item.column - 1) * m.horizontalAdvance(u'0') +
                                        m.horizontalAdvance(item.text));
        }
        // Height shrinks a page no further than MinimumScale, because what still overflows can go
        // on to another sheet. Width has no such way out, so it may take the scale below that
        // minimum: a page 1600 wide on an area of 1000 gives 0.625.
        double s = 1;
        if (height > area.height())
            s = qMax(PrintLayout::MinimumScale, area.height() / height);
        if (width > area.width())
            s = qMin(s, area.width() / width);
        scale = qMin(scale, s);
    }
    QList<Sheet> sheets;
    for (const PrintedPage &page : document.pages) {
        const QPointF origin = originOf(page, device);
        // The positions are laid out unscaled, so the sheet's limit is enlarged instead: an area
        // 1000 high at a scale of 0.5 holds 2000 units of lines.
        const double bottom = area.height() / scale;
        sheets.append(Sheet{{}, scale});
        double y = origin.y();
        // The first line of a page is placed even if it is taller than the sheet; without this
        // test it would leave a blank sheet before it.
        bool empty = true;
        for (const PrintedLine &line : page.lines) {
            const QFont font = PrintLayout::fontFor(line.font);
            const QFontMetricsF m(font, &device);
            if (!empty && y + m.lineSpacing() > bottom) {
                sheets.append(Sheet{{}, scale});
                y = origin.y();
            }
            // y is the top of the line, while drawText() wants the baseline, hence the ascent
            // added.
            for (const Printer::Item &item : line.items)
                sheets.last().texts.append(
                    {QPointF(origin.x() + (item.column - 1) * m.horizontalAdvance(u'0'),
                             y + m.ascent()),
                     item.text, font, line.colour});
            y += m.lineSpacing();
            empty = false;
        }
    }
    return sheets;
}

void render(const PrintedDocument &document, QPrinter &printer)
{
    QPainter painter;
    // A printer that cannot be painted on leaves the preview without content, and no error is
    // reported.
    if (!painter.begin(&printer))
        return;
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QList<Sheet> sheets = layOut(document, printer, area);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // begin() has already opened the first page, so a new one is asked for only between two
        // sheets.
        if (i > 0)
            printer.newPage();
        // Without save and restore the scales would multiply from sheet to sheet: 0.8, then 0.64.
        painter.save();
        painter.scale(sheets[i].scale, sheets[i].scale);
        for (const Placed &t : sheets[i].texts) {
            painter.setFont(t.font);
            painter.setPen(QColor::fromRgb(t.colour));
            painter.drawText(t.baseline, t.text);
        }
        painter.restore();
    }
    painter.end();
}

class Printer : public RecordingPrinter
{
public:
    // Shows the finished record in a modal dialog and returns once that is closed. The record is
    // taken out of the list into a local, which must outlive exec(), since the paint handler holds
    // it by reference.
    bool endDocument() override
    {
        RecordingPrinter::endDocument();
        const PrintedDocument document = documents.takeLast();
        // Declared before the dialog, so that it is destroyed after it: the preview widget inside
        // the dialog keeps a pointer to this printer.
        QPrinter printer(QPrinter::HighResolution);
        const double m = PrintLayout::MarginMillimetres;
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(m, m, m, m), QPageLayout::Millimeter));
        QDialog dialog;
        // FirstPaint finds the dialog and its pages by these two object names; change them
        // together with the names it looks for.
        dialog.setObjectName(QStringLiteral("PrintPreview"));
        auto *column = new QVBoxLayout(&dialog);
        auto *preview = new QPrintPreviewWidget(&printer, &dialog);
        preview->setObjectName(QStringLiteral("PreviewPages"));
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog,
                         [&](QPrinter *p) { render(document, *p); });
        column->addWidget(preview);
        dialog.resize(820, 900);
        dialog.exec();
        return true;
    }
};

} // namespace Before

// Catches the first paint of the preview's pages, then closes the preview.
class FirstPaint : public QObject
{
public:
    QElapsedTimer clock;
    // Negative until the first paint has been timed, which is also how the filter knows whether it
    // still has work to do.
    double ms = -1;
    double rssAtFirstPaint = -1;
    bool closed = false;

protected:
    // Installed on the application, so it sees the events of all its objects. It returns false on
    // every path: it watches and never holds an event back.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ms >= 0 || event->type() != QEvent::Paint)
            return false;
        // A scroll area paints through its viewport, a child of the area. The paint counts if the
        // watched object is such a viewport and lies in or under the object named "PreviewPages";
        // paints of the main window fail this test.
        auto *area = qobject_cast<QAbstractScrollArea *>(watched->parent());
        QObject *pages = watched;
        while (pages && pages->objectName() != u"PreviewPages")
            pages = pages->parent();
        if (!area || !pages || area->viewport() != watched)
            return false;
        // Once this paint is done.
        QTimer::singleShot(0, this, [this, pages] {
            // The time is taken first, so that reading the memory figure does not count in it.
            ms = double(clock.nsecsElapsed()) / 1e6;
            rssAtFirstPaint = statusMiB("VmRSS:");
            QObject *dialog = pages;
            while (dialog && dialog->objectName() != u"PrintPreview")
                dialog = dialog->parent();
            // Connected before the dialog is closed, so that its destruction cannot be missed.
            // Waiting for the destruction, and not for the closing, lets the later memory figure
            // be read with the dialog gone.
            connect(dialog, &QObject::destroyed, this, [this] { closed = true; });
            static_cast<QDialog *>(dialog)->reject();
        });
        return false;
    }
};

// Returns a process exit code, 0 when the folder is written; main() runs it in a child process.
int layOutFolder(const QString &folder, qsizetype n)
{
    return SampleSheet::layOut(AppDir(folder), QStringLiteral("Courant"),
                               SampleSheet::inDateOrder(n))
               ? 0
               : 1;
}

// One run in this process: prints the time to the first paint, the resident memory before,
// at that paint and after the close, the peak, and the anonymous memory gained once closed (what
// stays that is not the libraries and fonts mapped at the first printout).
int runOnce(const QString &mode, const QString &folder)
{
    const AppDir dir(folder);
    Settings settings;
    if (!settings.load(dir))
        qFatal("cannot read the settings");
    FakeServices fakes;
    QtPrinter ours;
    Before::Printer before;
    PrintRecorder recordOnly;
    Services services = fakes.services();
    // The three printers have different types, so each is cast to the common base for the
    // conditional to compile. A mode that is neither "ours" nor "before" records only.
    services.printer = mode == u"ours"     ? static_cast<Printer *>(&ours)
                       : mode == u"before" ? static_cast<Printer *>(&before)
                                           : static_cast<Printer *>(&recordOnly);
    Book book(dir, settings);
    FrmGene gene(book, services);
    FrmGeneView view(gene);
    ours.setParent(&view);
    view.placeOnScreen();
    gene.load();
    // Lets the window finish its start-up work for 300 ms, so that this does not fall into the
    // timed part or into the memory gained.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Hands freed heap back to the system first; otherwise the starting figure would include
    // memory no longer in use.
    malloc_trim(0);
    const double rssBefore = statusMiB("VmRSS:");
    const double anonBefore = statusMiB("RssAnon:");

    FirstPaint watch;
    qApp->installEventFilter(&watch);
    // The answer has to be waiting before the command runs, as the command asks its question on
    // the way.
    fakes.dialogs.answer({Dialogs::Answer::Yes});
    watch.clock.start();
    if (!gene.commands().run(QStringLiteral("MnuImpListing")))
        qFatal("the listing did not print");
    // No preview is painted in this mode, so the watch is filled in by hand: the time is that of
    // the whole command, and dropping the record stands for closing the preview. Setting closed
    // skips the wait below.
    if (mode == u"record") {
        watch.ms = double(watch.clock.nsecsElapsed()) / 1e6;
        watch.rssAtFirstPaint = statusMiB("VmRSS:");
        recordOnly.documents.clear();
        malloc_trim(0);
        watch.closed = true;
    }
    // A preview still open when the command returns gets up to a minute to paint and close. After
    // that closed is still false, and the run ends with exit code 1.
    QElapsedTimer limit;
    limit.start();
    while (!watch.closed && limit.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // A few more turns of the event loop, so that work left over from the closing is done before
    // memory is read again.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double rssAfter = statusMiB("VmRSS:");
    // main() reads these six numbers by position, in the order of the fields of Run. The peak is
    // the high-water mark of the whole process, start-up included.
    std::printf("%.2f %.2f %.2f %.2f %.2f %.2f\n", watch.ms, rssBefore, watch.rssAtFirstPaint,
                rssAfter, statusMiB("VmHWM:"), statusMiB("RssAnon:") - anonBefore);
    return watch.closed ? 0 : 1;
}

struct Run
{
    double ms, before, atFirst, after, peak, anonAfter;
};

struct Medians
{
    // grow is the memory at the first paint less that before, back the memory after closing less
    // that before: 100, 120 and 104 MiB give 20 and 4.
    double ms, grow, back, peak;
};

// Takes a copy because it sorts. The list must not be empty, and an even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The heap a record of the listing holds, plain and compact, measured in this process.
void recordSizes(qsizetype n)
{
    const Sheet sheet = Sheet::fromLines(SampleSheet::inDateOrder(n));
    // Counts the bytes in use, both in the heap and in blocks mapped on their own, so that freed
    // memory the allocator keeps does not blur the differences.
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
    };
    double start = heap();
    {
        // The block frees this record before the compact one is measured, and the figure is
        // printed inside it, while the record still exists.
        RecordingPrinter plain;
        PrintedListings::account(plain, sheet, QStringLiteral("Courant"), QStringLiteral("0.00"),
                                 QDate(2026, 1, 5));
        std::printf("record %lld lines: as lists of strings %.1f MiB, ", (long long)n,
                    heap() - start);
    }
    start = heap();
    PrintRecorder compact;
    PrintedListings::account(compact, sheet, QStringLiteral("Courant"), QStringLiteral("0.00"),
                             QDate(2026, 1, 5));
    std::printf("compact %.1f MiB (its own count %.1f MiB), %d sheets of paper\n", heap() - start,
                double(compact.documents.at(0)->bytes()) / (1024.0 * 1024.0),
                compact.documents.at(0)->pageCount());
}

} // namespace

int main(int argc, char **argv)
{
    // Handled before the QApplication exists, since writing the folder needs no window system; a
    // run does need it and comes after.
    if (argc == 4 && QByteArray(argv[1]) == "--lay-out")
        return layOutFolder(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--run")
        return runOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const qsizetype n = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    QTemporaryDir temp;
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--lay-out"), temp.path(), QString::number(n)}) != 0)
        qFatal("cannot lay out the sample folder");
    recordSizes(n);
    const QStringList modes{QStringLiteral("ours"), QStringLiteral("before"),
                            QStringLiteral("record")};
    QMap<QString, std::vector<Run>> results;
    // The modes in turn, run after run, so that the load of the machine weighs on all alike.
    for (int r = 0; r < runs; ++r) {
        for (const QString &mode : modes) {
            QProcess child;
            // Error messages go straight to the terminal, which leaves the child's standard output
            // to the figures alone.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--run"), mode, temp.path()});
            // Longer than the minute a run itself waits for its preview, so that a preview that
            // never closes has time to end as a failed run.
            if (!child.waitForFinished(120000) || child.exitCode() != 0)
                qFatal("a run failed");
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            results[mode].push_back({f.value(0).toDouble(), f.value(1).toDouble(),
                                     f.value(2).toDouble(), f.value(3).toDouble(),
                                     f.value(4).toDouble(), f.value(5).toDouble()});
        }
    }
    std::printf("medians of %d runs, %lld lines; memory is the resident size (VmRSS), MiB\n", runs,
                (long long)n);
    std::printf("%-8s %10s %8s %10s %8s %10s %8s %8s %9s\n", "mode", "page1_ms", "before",
                "at_page1", "+MiB", "after_close", "+MiB", "peak", "+anonMiB");
    QMap<QString, Medians> m;
    for (const QString &mode : modes) {
        // The differences are taken run by run before the median, so a "+MiB" column need not
        // equal the difference of its neighbours: 100, 110, 120 before and 130, 112, 121 at page 1
        // give a median gain of 2, while the medians differ by 11.
        std::vector<double> ms, before, at, grow, after, back, peak, anon;
        for (const Run &x : results[mode]) {
            ms.push_back(x.ms);
            before.push_back(x.before);
            at.push_back(x.atFirst);
            grow.push_back(x.atFirst - x.before);
            after.push_back(x.after);
            back.push_back(x.after - x.before);
            peak.push_back(x.peak);
            anon.push_back(x.anonAfter);
        }
        m[mode] = {median(ms), median(grow), median(back), median(peak)};
        std::printf("%-8s %10.1f %8.1f %10.1f %8.1f %10.1f %8.1f %8.1f %9.1f\n", qPrintable(mode),
                    median(ms), median(before), median(at), median(grow), median(after),
                    median(back), median(peak), median(anon));
    }
    // These names must match those in modes: an unknown key would quietly insert an entry of
    // zeros.
    const Medians &ours = m[QStringLiteral("ours")];
    const Medians &before = m[QStringLiteral("before")];
    const Medians &record = m[QStringLiteral("record")];
    // The targets are absolute limits (the bound in the baseline column); each figure is then
    // set beside the preview before and the record alone of the same run.
    const long long lines = static_cast<long long>(n);
    std::printf("\n");
    reportHeading();
    bool ok = reportAgainst("page 1 (limit)", lines, ours.ms, 300.0, 1.0);
    reportBeside("page 1 / before", lines, ours.ms, before.ms);
    reportBeside("page 1 / record alone", lines, ours.ms, record.ms);
    // &= evaluates its right side even after a miss, so every row is printed; the rows set beside
    // a baseline do not touch the verdict.
    ok &= reportAgainst("+memory at page 1", lines, ours.grow, 30.0, 1.0, "MiB");
    reportBeside("+memory / before", lines, ours.grow, before.grow, "MiB");
    ok &= reportAgainst("+memory after close", lines, ours.back, 5.0, 1.0, "MiB");
    reportBeside("+after close / before", lines, ours.back, before.back, "MiB");
    return ok ? 0 : 1;
}
