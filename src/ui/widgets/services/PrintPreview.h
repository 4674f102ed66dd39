#pragma once

#include "ui/widgets/services/PrintLayout.h"
#include "ui/widgets/services/QtPrinter.h"

#include <QBuffer>
#include <QDialog>
#include <QPdfWriter>

#include <functional>
#include <memory>

class Options;
class PreviewPages;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

// The preview of one printout: its sheets as they will come out, the sheet shown and the zoom
// chosen, and what can be done with them (print on a printer, save as PDF).
class PrintPreview : public QDialog
{
    Q_OBJECT

public:
    PrintPreview(const PrintRecord &record, Options *options, QWidget *parent = nullptr);
    ~PrintPreview() override;

    PreviewPages *pages() const { return m_pages; }
    // Asks where the PDF goes, given the path offered; empty when the user gives up. The file
    // dialog unless told otherwise.
    using FileChooser = std::function<QString(const QString &offered)>;
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

private:
    QPushButton *addButton(QLayout *row, const QString &name, const QString &text);
    QToolButton *addTool(QLayout *row, const QString &name, const QString &text,
                         const QString &what);
    void showFit();
    void printOnPaper();
    void saveAsPdf();
    // Runs a long output with a progress bar and its "Annuler".
    QtPrinter::Outcome
    withProgress(const QString &title, const QString &what,
                 const std::function<QtPrinter::Outcome(const QtPrinter::Progress &)> &work);
    void fail(const QString &text);

    const PrintRecord &m_record;
    Options *m_options;
    // The sheets are laid out as on the PDF, at its resolution: what the preview shows is
    // what the file holds.
    QBuffer m_nowhere;
    QPdfWriter m_metrics{&m_nowhere};
    std::unique_ptr<PrintLayout::Pagination> m_pagination;
    PreviewPages *m_pages = nullptr;
    QSpinBox *m_sheet = nullptr;
    QToolButton *m_fitWidth = nullptr;
    QToolButton *m_fitPage = nullptr;
    FileChooser m_chooser;
};
