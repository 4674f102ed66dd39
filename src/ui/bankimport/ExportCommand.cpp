/*
 * Adds an export item to the command table and turns the open sheet into a text file. The menu
 * item runs exporter, which makes sure there is something to export and asks for a path; exportTo
 * then gathers the lines, formats them and has the book write them. Both return false when no file
 * was written.
 */
#include "ui/bankimport/ExportCommand.h"

#include "app/Book.h"
#include "bankimport/SheetExport.h"
#include "core/Dialogs.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <QDir>
#include <QFileInfo>

ExportCommand::ExportCommand(const WindowContext &context, ShownPositions shown)
    : WindowState(context.book), m_context(context), m_shown(std::move(shown))
{
    Command item = Command::menuItem(QStringLiteral("MnuFichiers"), 56,
                                     QStringLiteral("MnuExporter"), QStringLiteral("E&xporter…"));
    item.run = [this] { return exporter(); };
    context.commands.add(item);
}

QString ExportCommand::title()
{
    return QStringLiteral("Exporter");
}

QString ExportCommand::filePattern()
{
    return QStringLiteral("Tableur, CSV (*.csv);;QIF (*.qif)");
}

bool ExportCommand::exporter()
{
    // Comes before the emptiness test, so that an entry saved here already counts in it.
    m_context.main.savePendingEntry();
    const Book &book = m_context.book;
    if (book.account().isEmpty() || !book.isSheetOpen() || book.sheet().isEmpty()) {
        m_context.dialogs().inform(QStringLiteral("Ouvrez d'abord le compte à exporter."), title(),
                                   Dialogs::Icon::Critical);
        return false;
    }
    const QString suggested = QDir::home().filePath(book.account() + QStringLiteral(".csv"));
    const QString path = m_context.dialogs().chooseSaveFile(title(), suggested, filePattern());
    if (path.isEmpty())
        return false;
    return exportTo(path);
}

bool ExportCommand::exportTo(QString path)
{
    Book &book = m_context.book;
    // Settled before the format is chosen below: "releve" becomes "releve.csv", while "releve.txt"
    // keeps its name and still goes out as CSV.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const Sheet &sheet = book.sheet();
    QStringList lines;
    // An unset callback counts as an empty list, since calling an empty std::function would throw.
    const QList<qsizetype> shown = m_shown ? m_shown() : QList<qsizetype>();
    if (shown.isEmpty()) {
        lines = sheet.lines();
        sheet.releasePages();
    } else {
        // Positions outside 0 to size - 1 are skipped: with 10 lines, -1 or 10 adds nothing, and
        // the final message counts only the lines added.
        for (const qsizetype at : shown)
            if (at >= 0 && at < sheet.size())
                lines.append(sheet.line(at));
    }
    const bool qif = QFileInfo(path).suffix().compare(u"qif", Qt::CaseInsensitive) == 0;
    const Result written =
        book.writeOutside(path, qif ? SheetExport::qif(lines) : SheetExport::csv(lines));
    if (!written) {
        m_context.dialogs().inform(written.error(), title(), Dialogs::Icon::Critical);
        return false;
    }
    m_context.dialogs().inform(QStringLiteral("%1 opération(s) exportée(s) dans %2")
                                   .arg(lines.size())
                                   .arg(QDir::toNativeSeparators(path)),
                               title(), Dialogs::Icon::Information);
    return true;
}
