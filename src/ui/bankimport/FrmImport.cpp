/*
 * Previews a bank statement against the open account and appends the ticked operations to its
 * sheet. Opening a file keeps its bytes and the account's name, then reread parses those bytes
 * into rows; a change of column, separator or date order runs reread again, so ticks set by hand
 * are lost. importer works from the rows as they stand, once it has checked that the account is
 * still the one previewed. Sheet, lists and options are then saved in turn, and a failure in any
 * of them goes through abandon, which gives the whole gesture up.
 */
#include "ui/bankimport/FrmImport.h"

#include "app/Book.h"
#include "app/Options.h"
#include "bankimport/OfxReader.h"
#include "bankimport/QifReader.h"
#include "core/Dialogs.h"
#include "core/TextFile.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <QFileInfo>

namespace {

// A known suffix decides alone, whatever its case. Other names are judged by their first 4096
// bytes, upper-cased so that "<ofx>" matches too; CSV is the fallback, so an empty file without a
// known suffix counts as CSV.
FrmImport::Format formatOf(const QString &path, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"ofx" || suffix == u"qfx")
        return FrmImport::Format::Ofx;
    if (suffix == u"qif")
        return FrmImport::Format::Qif;
    if (suffix == u"csv")
        return FrmImport::Format::Csv;
    // Another name: what the file holds says it.
    const QByteArray head = bytes.left(4096).toUpper();
    if (head.contains("OFXHEADER") || head.contains("<OFX>"))
        return FrmImport::Format::Ofx;
    if (head.trimmed().startsWith('!'))
        return FrmImport::Format::Qif;
    return FrmImport::Format::Csv;
}

} // namespace

QString FrmImport::windowCaption()
{
    return QStringLiteral("Importer un relevé bancaire");
}

QString FrmImport::presentMark()
{
    return QStringLiteral("déjà présente");
}

QString FrmImport::filePattern()
{
    return QStringLiteral("Relevés bancaires (*.ofx *.qfx *.qif *.csv *.OFX *.QFX *.QIF *.CSV);;"
                          "Tous les fichiers (*)");
}

FrmImport::FrmImport(const WindowContext &context) : WindowState(context.book), m_context(context)
{
    Command item =
        Command::menuItem(QStringLiteral("MnuFichiers"), 54, QStringLiteral("MnuImporter"),
                          QStringLiteral("I&mporter un relevé bancaire…"));
    item.separatorBefore = true;
    item.run = [this] { return open(); };
    context.commands.add(item);
}

qsizetype FrmImport::tickedCount() const
{
    return std::count_if(rows.cbegin(), rows.cend(), [](const Row &r) { return r.ticked; });
}

qsizetype FrmImport::presentCount() const
{
    return std::count_if(rows.cbegin(), rows.cend(),
                         [](const Row &r) { return r.presence != StatementImport::Presence::New; });
}

QString FrmImport::summary() const
{
    if (!readError.isEmpty())
        return readError;
    // The last two numbers are counted independently and need not add up to the first: of 20 rows
    // with 5 present, ticking one of those 5 gives 20, 5 and 16.
    return QStringLiteral("%1 opération(s), %2 déjà présente(s), %3 à importer")
        .arg(rows.size())
        .arg(presentCount())
        .arg(tickedCount());
}

// An empty string means the import may go on. The sheet is asked for its size only once it is
// known to be open; that size is the position just past the last line.
QString FrmImport::refusal() const
{
    const Book &book = m_context.book;
    if (book.account().isEmpty() || book.account() == Book::archivesMarker() || !book.isSheetOpen())
        return QStringLiteral("Ouvrez d'abord le compte dans lequel importer le relevé.");
    return book.damagedLineRefusal(book.sheet().size());
}

bool FrmImport::open()
{
    // Done before refusal looks at the sheet, so that the checks and the preview see the saved
    // entry.
    m_context.main.savePendingEntry();
    if (const QString why = refusal(); !why.isEmpty()) {
        m_context.dialogs().inform(why, windowCaption(), Dialogs::Icon::Critical);
        return false;
    }
    const QString path = m_context.dialogs().chooseFile(windowCaption(), QString(), filePattern());
    if (path.isEmpty())
        return false;
    return openFile(path);
}

bool FrmImport::openFile(const QString &path)
{
    fileName = QFileInfo(path).fileName();
    const TextFile::Bytes read = TextFile::readBytes(path, StatementLimits::LargestFile);
    if (read.status != TextFile::Bytes::Status::Read) {
        const QString why = read.status == TextFile::Bytes::Status::Missing
                                ? QStringLiteral("le fichier n'existe pas.")
                                : read.error;
        m_context.dialogs().inform(
            QStringLiteral("Le relevé « %1 » n'a pas pu être lu : %2").arg(fileName, why),
            windowCaption(), Dialogs::Icon::Critical);
        return false;
    }
    // The bytes are kept so that reread can parse them under other settings without going back to
    // the disk.
    m_bytes = read.bytes;
    m_account = m_context.book.account();
    format = formatOf(path, m_bytes);
    dateOrder = StatementText::DateOrder::DayFirst;
    if (format == Format::Csv) {
        const Options options(m_context.book);
        // A layout kept for this account wins over a guess from the file. dateOrder must then
        // follow the layout, because reread copies it back into csvLayout.order and would
        // otherwise overwrite the kept order with DayFirst.
        const std::optional<CsvLayout> kept = CsvLayout::fromText(options.csvColumns(m_account));
        csvLayout = kept ? *kept : CsvReader::guess(m_bytes);
        dateOrder = csvLayout.order;
        csvHeader = CsvReader::header(m_bytes, csvLayout.separator);
    }
    reread();
    // A CSV that cannot be read still opens the window, with the error as its summary, since
    // choosing other columns or another separator reads it again.
    if (format != Format::Csv && !readError.isEmpty()) {
        // Nothing of a statement that stops half-way is offered: the user is told where.
        m_context.dialogs().inform(QStringLiteral("Le relevé « %1 » n'a pas été importé.\n%2\n"
                                                  "Rien n'a été écrit.")
                                       .arg(fileName, readError),
                                   windowCaption(), Dialogs::Icon::Critical);
        rows.clear();
        readError.clear();
        return false;
    }
    visible = true;
    notifyChanged();
    return true;
}

// Rebuilds the rows from m_bytes and the current settings. It does not notify: callers do so once
// their own state is complete.
void FrmImport::reread()
{
    Statement st;
    switch (format) {
    case Format::Ofx:
        st = OfxReader::read(m_bytes);
        dateOrderAsked = false;
        break;
    case Format::Qif:
        st = QifReader::read(m_bytes, dateOrder);
        dateOrderAsked = st.ambiguousDates;
        break;
    case Format::Csv:
        csvLayout.order = dateOrder;
        st = CsvReader::read(m_bytes, csvLayout);
        dateOrderAsked = true;
        break;
    }
    // Emptied before the error is tested, so that a failed read leaves no rows of the previous one
    // behind; the revision moves on in that case too.
    rows.clear();
    ++rowsRevision;
    readError = st.error;
    if (!st.ok())
        return;
    // Built in step with st.lines: index k is the same operation in the lines, the fields and the
    // presence list.
    QList<LedgerLine> fields;
    fields.reserve(st.lines.size());
    for (const StatementLine &l : st.lines)
        fields.append(StatementImport::entryFields(l));
    QSet<QString> known;
    for (const QString &id : Options(m_context.book).statementIds(m_account))
        known.insert(id);
    // Has to run before the loop below, which moves the lines and fields out into the rows.
    const QList<StatementImport::Presence> presence =
        StatementImport::findPresent(m_context.book.sheet(), fields, st.lines, known);
    rows.reserve(st.lines.size());
    // Only rows found to be new start ticked, so a statement overlapping an earlier one brings in
    // just its new operations unless the user ticks more.
    for (qsizetype k = 0; k < st.lines.size(); ++k)
        rows.append({std::move(st.lines[k]), std::move(fields[k]), presence.at(k),
                     presence.at(k) == StatementImport::Presence::New});
}

// A position out of range or an unchanged tick returns without a notification.
void FrmImport::setTicked(qsizetype row, bool ticked)
{
    if (row < 0 || row >= rows.size() || rows.at(row).ticked == ticked)
        return;
    rows[row].ticked = ticked;
    notifyChanged();
}

int FrmImport::column(Column c) const
{
    switch (c) {
    case Column::Date:
        return csvLayout.date;
    case Column::Label:
        return csvLayout.label;
    case Column::Amount:
        return csvLayout.amount;
    case Column::Debit:
        return csvLayout.debit;
    case Column::Credit:
        return csvLayout.credit;
    case Column::Cheque:
        return csvLayout.cheque;
    case Column::Memo:
        return csvLayout.memo;
    case Column::Category:
        return csvLayout.category;
    }
    return -1;
}

// The switch finds the layout field to change; the field is written only for a CSV and only when
// the index differs, which spares a needless reread.
void FrmImport::setColumn(Column c, int index)
{
    int *slot = nullptr;
    switch (c) {
    case Column::Date:
        slot = &csvLayout.date;
        break;
    case Column::Label:
        slot = &csvLayout.label;
        break;
    case Column::Amount:
        slot = &csvLayout.amount;
        break;
    case Column::Debit:
        slot = &csvLayout.debit;
        break;
    case Column::Credit:
        slot = &csvLayout.credit;
        break;
    case Column::Cheque:
        slot = &csvLayout.cheque;
        break;
    case Column::Memo:
        slot = &csvLayout.memo;
        break;
    case Column::Category:
        slot = &csvLayout.category;
        break;
    }
    if (!slot || *slot == index || format != Format::Csv)
        return;
    *slot = index;
    // One signed amount, or a debit and a credit column: not both at once.
    if (c == Column::Amount && index >= 0)
        csvLayout.debit = csvLayout.credit = -1;
    // With debit 2 and credit 3, choosing amount 4 sets both to -1; choosing debit 2 afterwards
    // sets the amount to -1 and leaves credit at -1 until it is chosen again. An index of -1
    // clears its own column only.
    if ((c == Column::Debit || c == Column::Credit) && index >= 0)
        csvLayout.amount = -1;
    reread();
    notifyChanged();
}

void FrmImport::setSeparator(QChar separator)
{
    if (format != Format::Csv || csvLayout.separator == separator)
        return;
    csvLayout.separator = separator;
    // The header cells depend on the separator and are split again; the column indexes are kept as
    // they were.
    csvHeader = CsvReader::header(m_bytes, separator);
    reread();
    notifyChanged();
}

// Reaches the parser through reread: the QIF reader is handed the order directly, the CSV reader
// gets it inside its layout, and the OFX reader does not take it.
void FrmImport::setDateOrder(StatementText::DateOrder order)
{
    if (dateOrder == order)
        return;
    dateOrder = order;
    reread();
    notifyChanged();
}

// Also the last step of a successful import, so it touches only the preview's own state and shows
// no message.
void FrmImport::annuler()
{
    visible = false;
    rows.clear();
    m_bytes.clear();
    readError.clear();
    notifyChanged();
}

// Returns false in every case, so that importer can leave with "return abandon(…)". The gesture is
// given up before the message is shown, and the rows stay, which keeps the preview open.
bool FrmImport::abandon(const QString &why)
{
    m_context.book.abandonGesture();
    m_context.dialogs().inform(QStringLiteral("Le relevé « %1 » n'a pas été importé : %2\n"
                                              "Le compte est resté comme il était.")
                                   .arg(fileName, why),
                               windowCaption(), Dialogs::Icon::Critical);
    return false;
}

bool FrmImport::importer()
{
    Book &book = m_context.book;
    // Declared first so that its lifetime covers every step below, up to whichever return is
    // taken.
    Book::Batch batch(book);
    // The account may have changed under the window (an undo, another file): the preview's
    // marks were made against the sheet as it stood.
    if (const QString why = refusal(); !why.isEmpty() || book.account() != m_account) {
        m_context.dialogs().inform(why.isEmpty() ? QStringLiteral("Le compte ouvert n'est plus "
                                                                  "celui de l'aperçu.")
                                                 : why,
                                   windowCaption(), Dialogs::Icon::Critical);
        return false;
    }
    // These pointers lead into rows, so nothing may add to, clear or rebuild rows until the last
    // operation has been appended.
    QList<const Row *> chosen;
    QStringList labels, categories;
    for (const Row &r : rows)
        if (r.ticked) {
            chosen.append(&r);
            labels.append(r.fields.label);
            categories.append(r.fields.category);
        }
    if (chosen.isEmpty())
        return false;
    book.nameGesture(QStringLiteral("import du relevé ") + fileName);
    // One question for the whole statement, not one a line.
    const QStringList newLabels = StatementImport::newEntries(labels, book.labels().items());
    const QStringList newCategories = StatementImport::newEntries(categories, book.categories());
    if (!newLabels.isEmpty() || !newCategories.isEmpty()) {
        QStringList what;
        if (!newLabels.isEmpty())
            what.append(QStringLiteral("%1 libellé(s)").arg(newLabels.size()));
        if (!newCategories.isEmpty())
            what.append(QStringLiteral("%1 catégorie(s)").arg(newCategories.size()));
        // A "no" only leaves the lists alone: the operations are still imported with their labels
        // and categories.
        if (m_context.dialogs().askYesNo(QStringLiteral(" Voulez-vous ajouter les ") +
                                             what.join(QStringLiteral(" et ")) +
                                             QStringLiteral(" nouveaux de ce relevé à vos "
                                                            "listes ?"),
                                         QStringLiteral("Nouveau"))) {
            for (const QString &l : newLabels)
                book.addLabel(l);
            for (const QString &c : newCategories)
                book.addCategory(c);
        }
    }
    for (const Row *r : chosen)
        if (book.appendOperation(r->fields) < 0)
            return abandon(QStringLiteral("le compte ne peut pas recevoir de ligne."));
    // Reached once every chosen row has been appended; a refused append has already left through
    // abandon, so no partly filled sheet is saved here.
    if (const Result saved = book.saveSheet(); !saved)
        return abandon(saved.error());
    if (!book.saveLists())
        return abandon(Book::listWriteFailure());
    QStringList ids;
    // Rows already present are recorded along with the ticked ones, so that the next reread finds
    // their ids among the known ones. New rows left unticked are not recorded, and a line without
    // an id has nothing to record.
    for (const Row &r : rows)
        if (!r.line.fitid.isEmpty() && (r.ticked || r.presence != StatementImport::Presence::New))
            ids.append(StatementImport::idKey(r.line.fitid));
    Options options(book);
    // The layout is stored under the same account name openFile looks it up by, for a CSV only,
    // and not attempted when storing the ids failed.
    if (!options.addStatementIds(m_account, ids) ||
        (format == Format::Csv && !options.setCsvColumns(m_account, csvLayout.toText())))
        return abandon(QStringLiteral("les options du programme n'ont pas pu être écrites."));
    // Without chronological order the last line is selected: 3 operations appended to a sheet of
    // 100 lines select position 102.
    if (m_context.main.chronologicalOrder())
        m_context.main.triRecalcul();
    else
        m_context.main.selectLine(book.sheet().size() - 1);
    m_context.main.totalResultat();
    m_context.main.showSheetCaption();
    m_context.playCue(QStringLiteral("save.wav"));
    annuler();
    return true;
}
