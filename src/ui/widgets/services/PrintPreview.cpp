/*
 * Builds the preview dialog around one pagination and sends the same record to a printer or a PDF
 * file. The constructor measures the sheets on a PDF writer that stands in for the output, then
 * connects the page number, zoom and fit buttons to the pages widget, which reports back through
 * its signals. Both outputs run under withProgress(), and their outcome decides whether the dialog
 * closes, shows an error or just stays open. The record is held by reference and must outlive the
 * dialog.
 */
#include "ui/widgets/services/PrintPreview.h"

#include "app/Options.h"
#include "ui/widgets/services/PreviewPages.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

// Options may be null: the PDF folder is then neither read nor remembered.
PrintPreview::PrintPreview(const PrintRecord &record, Options *options, QWidget *parent)
    : QDialog(parent), m_record(record), m_options(options)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    m_metrics.setResolution(1200);
    QtPrinter::preparePage(m_metrics);
    // The layout is read after preparePage(), and its rectangles are converted at the writer's own
    // resolution, so that paper, printable area and font metrics share one unit.
    const QPageLayout layout = m_metrics.pageLayout();
    const int dpi = m_metrics.resolution();
    const QRectF printable = layout.paintRectPixels(dpi);
    // The pagination keeps a reference to m_metrics, which is why the writer is a member and is
    // declared before it.
    m_pagination = std::make_unique<PrintLayout::Pagination>(record, m_metrics, printable.size());

    auto *column = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("&Page"), this);
    tools->addWidget(caption);
    m_sheet = new QSpinBox(this);
    m_sheet->setObjectName(QStringLiteral("PageNumber"));
    // A record without pages has no sheets; the lower bound of 1 keeps the range valid.
    m_sheet->setRange(1, qMax(1, m_pagination->sheetCount()));
    m_sheet->setAccelerated(true);
    caption->setBuddy(m_sheet);
    tools->addWidget(m_sheet);
    auto *count = new QLabel(QStringLiteral("sur %1").arg(m_pagination->sheetCount()), this);
    count->setObjectName(QStringLiteral("PageCount"));
    tools->addWidget(count);
    tools->addStretch(1);
    auto *out = addTool(tools, QStringLiteral("ZoomOut"), QStringLiteral("−"),
                        QStringLiteral("Zoom arrière"));
    auto *in =
        addTool(tools, QStringLiteral("ZoomIn"), QStringLiteral("+"), QStringLiteral("Zoom avant"));
    m_fitWidth = addTool(tools, QStringLiteral("FitWidth"), QStringLiteral("Pleine largeur"),
                         QStringLiteral("Pleine largeur"));
    m_fitPage = addTool(tools, QStringLiteral("FitPage"), QStringLiteral("Page entière"),
                        QStringLiteral("Page entière"));
    m_fitWidth->setCheckable(true);
    m_fitPage->setCheckable(true);
    column->addLayout(tools);

    m_pages = new PreviewPages(*m_pagination, layout.fullRectPixels(dpi), printable, dpi, this);
    column->addWidget(m_pages, 1);
    connect(m_pages, &PreviewPages::currentSheetChanged, this, [this](int index) {
        // Sheets count from 0 and the box from 1. Without the blocker, setValue() would emit
        // valueChanged and call showSheet(), moving the view while the user is scrolling it.
        const QSignalBlocker quiet(m_sheet);
        m_sheet->setValue(index + 1);
    });
    connect(m_sheet, &QSpinBox::valueChanged, this,
            [this](int value) { m_pages->showSheet(value - 1); });
    connect(out, &QToolButton::clicked, m_pages, &PreviewPages::zoomOut);
    connect(in, &QToolButton::clicked, m_pages, &PreviewPages::zoomIn);
    connect(m_fitWidth, &QToolButton::clicked, this,
            [this] { m_pages->setFit(PreviewPages::Fit::Width); });
    connect(m_fitPage, &QToolButton::clicked, this,
            [this] { m_pages->setFit(PreviewPages::Fit::Page); });
    // The checked state follows the widget's fit, not the click, so a zoom that leaves a fitted
    // mode also releases the buttons. The direct call below sets the state at opening.
    connect(m_pages, &PreviewPages::zoomChanged, this, &PrintPreview::showFit);
    showFit();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *print = addButton(buttons, QStringLiteral("CmdImprimer"), QStringLiteral("Imprimer…"));
    connect(print, &QPushButton::clicked, this, &PrintPreview::printOnPaper);
    // Without a printer the button stays visible but disabled, and its tooltip points to the PDF.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        print->setEnabled(false);
        print->setToolTip(QStringLiteral("Aucune imprimante n'est configurée sur ce poste : "
                                         "enregistrez les pages en PDF."));
    }
    connect(addButton(buttons, QStringLiteral("CmdPdf"), QStringLiteral("Enregistrer en PDF…")),
            &QPushButton::clicked, this, &PrintPreview::saveAsPdf);
    connect(addButton(buttons, QStringLiteral("CmdFermer"), QStringLiteral("Fermer")),
            &QPushButton::clicked, this, &QDialog::reject);
    column->addLayout(buttons);
    // Leaves a margin around the dialog on small screens: the 800 by 600 assumed without a parent
    // gives 760 by 540, while 1920 by 1040 gives the full 820 by 900.
    const QRect screen = parent ? parent->screen()->availableGeometry() : QRect(0, 0, 800, 600);
    resize(qMin(820, screen.width() - 40), qMin(900, screen.height() - 60));
    m_pages->setFocus();
}

// Left to Qt, the child widget would be deleted in the base class destructor, after m_pagination
// has already been released.
PrintPreview::~PrintPreview()
{
    // The pages widget draws from the pagination: it goes first.
    delete m_pages;
}

QPushButton *PrintPreview::addButton(QLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

// The accessible name repeats the tooltip because the text of a button may be a bare sign such as
// "+", which tells a screen reader little.
QToolButton *PrintPreview::addTool(QLayout *row, const QString &name, const QString &text,
                                   const QString &what)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(what);
    button->setAccessibleName(what);
    row->addWidget(button);
    return button;
}

// Compares both buttons with the current fit, so with Fit::None neither is checked.
void PrintPreview::showFit()
{
    m_fitWidth->setChecked(m_pages->fit() == PreviewPages::Fit::Width);
    m_fitPage->setChecked(m_pages->fit() == PreviewPages::Fit::Page);
}

void PrintPreview::fail(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Imprimer"), text, QMessageBox::NoButton,
                    this);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Blocks until the work returns, and passes its outcome on unchanged. The callback given to the
// work refers to the local dialog, so it must not be kept after the call.
QtPrinter::Outcome PrintPreview::withProgress(
    const QString &title, const QString &what,
    const std::function<QtPrinter::Outcome(const QtPrinter::Progress &)> &work)
{
    QProgressDialog progress(what, QStringLiteral("Annuler"), 0, m_pages->sheetCount(), this);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    // A printout of a few sheets is done before a bar would be worth showing.
    progress.setMinimumDuration(300);
    progress.setValue(0);
    return work([&](int done, int total) {
        // The total reported by the work replaces the preview's sheet count set at the start.
        progress.setMaximum(total);
        progress.setLabelText(QStringLiteral("%1 : page %2 sur %3").arg(what).arg(done).arg(total));
        // On a modal progress dialog setValue() also processes pending events, which lets a click
        // on "Annuler" arrive; the flag is therefore read after it. Returning false tells the work
        // that the user cancelled.
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

// Hands over the record rather than m_pagination, whose positions were measured for the PDF writer
// and not for the printer chosen here. Success closes the preview and a failure shows a message;
// after any other outcome the preview stays open without one.
void PrintPreview::printOnPaper()
{
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    // Prepared before the dialog opens, so that the dialog starts from this page setup.
    QtPrinter::preparePage(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimer"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QtPrinter::Outcome outcome =
        withProgress(QStringLiteral("Imprimer"), QStringLiteral("Impression"),
                     [&](const QtPrinter::Progress &progress) {
                         return QtPrinter::render(m_record, printer, progress);
                     });
    if (outcome == QtPrinter::Outcome::Failed)
        fail(QStringLiteral("L'imprimante n'a pas pu être utilisée : rien n'a été imprimé."));
    else if (outcome == QtPrinter::Outcome::Done)
        accept();
}

void PrintPreview::saveAsPdf()
{
    // The remembered folder comes first, then the documents folder and the home folder.
    const QString folder = QtPrinter::startFolder(
        m_options ? m_options->pdfFolder() : QString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    const QString offered = folder + QStringLiteral("/Listing.pdf");
    QString path = m_chooser
                       ? m_chooser(offered)
                       : QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer en PDF"),
                                                      offered, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Stored before writing, so the chosen folder is remembered even if the output fails or is
    // cancelled.
    if (m_options)
        m_options->setPdfFolder(QFileInfo(path).absolutePath());
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const QtPrinter::Outcome outcome =
        withProgress(QStringLiteral("Enregistrer en PDF"), QStringLiteral("Enregistrement du PDF"),
                     [&](const QtPrinter::Progress &progress) {
                         return QtPrinter::writePdf(m_record, path, progress);
                     });
    if (outcome == QtPrinter::Outcome::Failed)
        fail(QStringLiteral("Le fichier PDF n'a pas pu être écrit :\n") + path);
    else if (outcome == QtPrinter::Outcome::Done)
        accept();
}
