#include "ui/widgets/services/QtPrinter.h"

#include "app/Options.h"
#include "ui/widgets/services/PrintLayout.h"
#include "ui/widgets/services/PrintPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

QtPrinter::QtPrinter(QWidget *parent) : m_parent(parent)
{
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(0);
    QObject::connect(&m_showTimer, &QTimer::timeout, [this] { showPending(); });
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::documentEnded(std::unique_ptr<PrintRecord> record)
{
    // The preview waits for the event loop: the gesture that printed ends first (its windows
    // repainted, what it held to print given back), and a preview never opens over another.
    // The preview comes over the window printed from (the calendar, say), which comes back in
    // front when it closes.
    QWidget *window = QApplication::activeWindow();
    m_pending.push_back({std::move(record), window ? window : m_parent});
    if (!m_showing)
        m_showTimer.start();
    return true;
}

namespace {

// What a long printout held goes back to the system, not to malloc's free lists, where the
// program's memory would stay at its highest for the rest of the run: the lines the printout
// was made from once it is recorded, the record and its sheets once the preview closes.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void QtPrinter::showPending()
{
    m_showing = true;
    while (!m_pending.empty()) {
        std::unique_ptr<PrintRecord> record = std::move(m_pending.front().record);
        QWidget *window = m_pending.front().window ? m_pending.front().window.data() : m_parent;
        m_pending.pop_front();
        giveBackFreedMemory();
        {
            PrintPreview preview(*record, m_options, window);
            preview.exec();
        }
        record.reset();
        giveBackFreedMemory();
    }
    m_showing = false;
}

void QtPrinter::preparePage(QPagedPaintDevice &device)
{
    const double m = PrintLayout::MarginMillimetres;
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

QtPrinter::Outcome QtPrinter::render(const PrintRecord &record, QPagedPaintDevice &device,
                                     const Progress &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::Failed;
    const QSizeF area = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    const PrintLayout::Pagination pagination(record, device, area);
    auto *printer = dynamic_cast<QPrinter *>(&device);
    // The sheets the print dialog was asked for, all of them unless a range was chosen.
    int first = 0;
    int last = pagination.sheetCount() - 1;
    if (printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = qMin(printer->fromPage() - 1, last);
        last = qMin(qMax(printer->toPage(), printer->fromPage()) - 1, last);
    }
    for (int i = first; i <= last; ++i) {
        if (i > first && !device.newPage()) {
            painter.end();
            return Outcome::Failed;
        }
        PrintLayout::draw(painter, pagination.sheet(i));
        if (progress && !progress(i - first + 1, last - first + 1)) {
            // What was drawn so far never goes to the printer.
            if (printer)
                printer->abort();
            painter.end();
            return Outcome::Cancelled;
        }
    }
    return painter.end() ? Outcome::Done : Outcome::Failed;
}

QtPrinter::Outcome QtPrinter::writePdf(const PrintRecord &record, const QString &path,
                                       const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::Failed;
    Outcome outcome;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Tirelyx"));
        preparePage(writer);
        outcome = render(record, writer, progress);
    }
    if (outcome != Outcome::Done || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return outcome == Outcome::Cancelled ? outcome : Outcome::Failed;
    }
    return file.commit() ? Outcome::Done : Outcome::Failed;
}

QString QtPrinter::startFolder(const QString &remembered, const QString &documents,
                               const QString &home)
{
    for (const QString &folder : {remembered, documents})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    return home;
}
