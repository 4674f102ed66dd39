#pragma once

#include "ui/widgets/services/PrintRecord.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class Options;
class QPagedPaintDevice;

// The printer of the program: it keeps what a printout prints, and once the document has
// ended and the gesture that printed it is over, shows the pages in a print preview, from
// which the user prints them on a printer of the machine (the default one chosen) or saves
// them as a PDF file. Without any printer configured, the preview still offers the PDF.
class QtPrinter : public PrintRecorder
{
public:
    enum class Outcome
    {
        Done,
        Failed,
        Cancelled
    };
    // Told after each sheet: the sheets done and their number; answers false to stop.
    using Progress = std::function<bool(int done, int total)>;

    explicit QtPrinter(QWidget *parent = nullptr);
    ~QtPrinter() override;
    void setParent(QWidget *parent) { m_parent = parent; }
    // Where the folder of the last PDF is kept; without it the file dialog starts among the
    // user's documents each time.
    void setOptions(Options *options) { m_options = options; }

    // The sheets of paper every printout goes on: A4, with the program's margins.
    static void preparePage(QPagedPaintDevice &device);
    // Draws the record on `device` (a printer or a PDF), sheet after sheet: on a printer, the
    // range of sheets chosen in its dialog, and nothing at all when stopped halfway.
    static Outcome render(const PrintRecord &record, QPagedPaintDevice &device,
                          const Progress &progress = {});
    // Writes the record into a PDF file under a temporary name, renamed to `path` once whole:
    // a PDF stopped or failed halfway leaves no file, and the one it would replace as it was.
    static Outcome writePdf(const PrintRecord &record, const QString &path,
                            const Progress &progress = {});
    // Where the PDF file dialog opens: the folder used last while it is there, else the
    // user's documents, else the home folder; never the data folder, the program's current one.
    static QString startFolder(const QString &remembered, const QString &documents,
                               const QString &home);

protected:
    bool documentEnded(std::unique_ptr<PrintRecord> record) override;

private:
    void showPending();

    QWidget *m_parent;
    Options *m_options = nullptr;
    // The documents ended and not shown yet, shown one after the other, each over the window
    // it was printed from.
    struct Pending
    {
        std::unique_ptr<PrintRecord> record;
        QPointer<QWidget> window;
    };
    std::deque<Pending> m_pending;
    bool m_showing = false;
    QTimer m_showTimer;
};
