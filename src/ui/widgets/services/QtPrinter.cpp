#include "ui/widgets/services/QtPrinter.h"

#include "ui/widgets/services/PrintLayout.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

void fail(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Imprimer"), text, QMessageBox::NoButton,
                    parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// The preview of one document, with what can be done with it.
class PrintPreview : public QDialog
{
public:
    PrintPreview(const PrintedDocument &document, QWidget *parent)
        : QDialog(parent), m_document(document)
    {
        setObjectName(QStringLiteral("PrintPreview"));
        setWindowTitle(QStringLiteral("Aperçu avant impression"));
        QtPrinter::preparePage(m_printer);
        auto *column = new QVBoxLayout(this);
        auto *preview = new QPrintPreviewWidget(&m_printer, this);
        preview->setObjectName(QStringLiteral("PreviewPages"));
        connect(preview, &QPrintPreviewWidget::paintRequested, this,
                [this](QPrinter *printer) { QtPrinter::render(m_document, *printer); });
        column->addWidget(preview, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *print =
            addButton(buttons, QStringLiteral("CmdImprimer"), QStringLiteral("Imprimer…"));
        connect(print, &QPushButton::clicked, this, &PrintPreview::printOnPaper);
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
        const QRect screen = parent ? parent->screen()->availableGeometry() : QRect(0, 0, 800, 600);
        resize(qMin(820, screen.width() - 40), qMin(900, screen.height() - 60));
    }

private:
    QPushButton *addButton(QHBoxLayout *row, const QString &name, const QString &text)
    {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        row->addWidget(button);
        return button;
    }

    void printOnPaper()
    {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        QtPrinter::preparePage(printer);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Imprimer"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!QtPrinter::render(m_document, printer))
            fail(this, QStringLiteral("L'imprimante n'a pas pu être utilisée : rien n'a été "
                                      "imprimé."));
        else
            accept();
    }

    void saveAsPdf()
    {
        // Offered among the user's documents, never among the program's data files.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer en PDF"),
                                                    folder + QStringLiteral("/Listing.pdf"),
                                                    QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        if (!QtPrinter::writePdf(m_document, path))
            fail(this, QStringLiteral("Le fichier PDF n'a pas pu être écrit :\n") + path);
        else
            accept();
    }

    PrintedDocument m_document;
    QPrinter m_printer{QPrinter::HighResolution};
};

} // namespace

bool QtPrinter::endDocument()
{
    RecordingPrinter::endDocument();
    const PrintedDocument document = documents.takeLast();
    PrintPreview preview(document, m_parent);
    preview.exec();
    return true;
}

void QtPrinter::preparePage(QPrinter &printer)
{
    const double m = PrintLayout::MarginMillimetres;
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

bool QtPrinter::render(const PrintedDocument &document, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QList<PrintLayout::Sheet> sheets = PrintLayout::layOut(document, printer, area);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            printer.newPage();
        PrintLayout::draw(painter, sheets[i]);
    }
    const bool done = painter.end();
    QApplication::restoreOverrideCursor();
    return done;
}

bool QtPrinter::writePdf(const PrintedDocument &document, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePage(printer);
    return render(document, printer);
}
