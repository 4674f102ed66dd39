#include "ui/main/SearchBar.h"

#include "app/Book.h"
#include "core/TextFile.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

// Each Windows-1252 byte as it is compared: in lower case and without its accent ("É" and
// "é" are "e"), so that "epi" finds "ÉPI" as a French user expects.
const std::array<char, 256> &foldedBytes()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            QString folded = QString(TextFile::decodeByte(char(b))).toLower();
            const QString bare = folded.normalized(QString::NormalizationForm_D);
            if (!bare.isEmpty() && bare.front().unicode() < 0x80 && bare.front().isLetter())
                folded = bare.front();
            const QByteArray encoded = TextFile::encode(folded);
            t[size_t(b)] = folded.size() == 1 && TextFile::canEncode(folded) && encoded.size() == 1
                               ? encoded.at(0)
                               : char(b);
        }
        return t;
    }();
    return table;
}

// The searched columns of a line: cheque number, label, debit, credit, then the information
// and the category (columns 13-72 and 92 to the end); the date, the mark and the balance are
// not searched.
struct Span
{
    qsizetype from;
    qsizetype to; // -1: the end of the line
};
constexpr Span Searched[] = {{12, 22}, {22, 46}, {46, 59}, {59, 72}, {91, 129}, {129, -1}};
constexpr char FieldEnd = '\x01';

} // namespace

SearchBar::SearchBar(const WindowContext &context, CurrentLine current)
    : WindowState(context.book), m_context(context), m_current(std::move(current))
{
    connect(&context.book, &Book::changed, this, [this](const Book::Changes &c) {
        if (!(c.sheetReplaced || c.firstLine >= 0 || c.account))
            return;
        m_stale = true;
        // While the bar is up, the buffer follows the sheet at once: a step is a scan alone.
        if (visible)
            rebuild();
    });
    CommandTable &table = context.commands;
    const QString affichage = QStringLiteral("MnuAffichage");
    Command find = Command::menuItem(affichage, 60, QStringLiteral("MnuRechercher"),
                                     QStringLiteral("&Rechercher…"), QStringLiteral("Ctrl+F"));
    find.separatorBefore = true;
    find.run = Command::always([this] { open(); });
    table.add(find);
    Command following =
        Command::menuItem(affichage, 61, QStringLiteral("MnuSuivant"),
                          QStringLiteral("Rechercher le suivant"), QStringLiteral("F3"));
    following.run = [this] { return next(); };
    table.add(following);
    Command before =
        Command::menuItem(affichage, 62, QStringLiteral("MnuPrecedent"),
                          QStringLiteral("Rechercher le précédent"), QStringLiteral("Shift+F3"));
    before.run = [this] { return previous(); };
    table.add(before);
}

QString SearchBar::notFound()
{
    return QStringLiteral("Introuvable");
}

void SearchBar::open()
{
    visible = true;
    status.clear();
    // Made now, so that the first step answers as quickly as the others.
    if (m_stale)
        rebuild();
    notifyChanged();
    m_context.main.requestFocus(QStringLiteral("TxtRecherche"));
}

void SearchBar::close()
{
    if (!visible)
        return;
    visible = false;
    status.clear();
    notifyChanged();
    m_context.main.requestFocus(QStringLiteral("List1"));
}

void SearchBar::setText(const QString &typed)
{
    if (text == typed)
        return;
    text = typed;
    status.clear();
    notifyChanged();
}

bool SearchBar::next()
{
    return step(true);
}

bool SearchBar::previous()
{
    return step(false);
}

bool SearchBar::step(bool forward)
{
    if (!visible) {
        open();
        if (text.isEmpty())
            return false;
    }
    const qsizetype found = find(m_current ? m_current() : -1, forward);
    status = found < 0 && !text.isEmpty() ? notFound() : QString();
    if (found >= 0)
        m_context.main.selectLine(found);
    notifyChanged();
    return found >= 0;
}

void SearchBar::rebuild()
{
    const QByteArray &bytes = m_context.book.sheet().bytes();
    const std::array<char, 256> &lower = foldedBytes();
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    m_starts.clear();
    // A line gives at most its own bytes, less its line end, and a separator per field:
    // the buffer is sized once and written in place.
    const qsizetype lines = bytes.count('\n') + 1;
    m_haystack.resize(n + lines * qsizetype(std::size(Searched)));
    char *out = m_haystack.data();
    const char *const first = out;
    qsizetype lineStart = 0;
    while (lineStart < n) {
        const char *endPtr =
            static_cast<const char *>(memchr(data + lineStart, '\n', size_t(n - lineStart)));
        qsizetype lineEnd = endPtr ? endPtr - data : n;
        const qsizetype next = lineEnd + 1;
        if (lineEnd > lineStart && data[lineEnd - 1] == '\r')
            --lineEnd;
        const qsizetype length = lineEnd - lineStart;
        m_starts.push_back(out - first);
        const unsigned char *line = reinterpret_cast<const unsigned char *>(data + lineStart);
        for (const Span &s : Searched) {
            const qsizetype to = s.to < 0 ? length : std::min(s.to, length);
            for (qsizetype k = s.from; k < to; ++k)
                *out++ = lower[line[k]];
            *out++ = FieldEnd;
        }
        lineStart = next;
    }
    m_haystack.resize(out - first);
    m_context.book.sheet().releasePages();
    m_stale = false;
}

qsizetype SearchBar::find(qsizetype from, bool forward)
{
    if (text.trimmed().isEmpty())
        return -1;
    QString wanted = text.toLower();
    // An amount is looked for as the sheet writes it, with a decimal point.
    static const QRegularExpression amount(QStringLiteral("^\\s*-?[0-9 ]*,[0-9]{1,2}\\s*$"));
    if (amount.match(wanted).hasMatch())
        wanted.replace(u',', u'.');
    if (!TextFile::canEncode(wanted))
        return -1;
    if (m_stale)
        rebuild();
    const qsizetype lines = qsizetype(m_starts.size());
    if (lines == 0)
        return -1;
    QByteArray needle = TextFile::encode(wanted);
    for (char &c : needle)
        c = foldedBytes()[static_cast<unsigned char>(c)];
    auto lineAt = [this](qsizetype offset) {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        return qsizetype(it - m_starts.begin()) - 1;
    };
    auto startOf = [this, lines](qsizetype line) {
        return line >= lines ? m_haystack.size() : m_starts[size_t(line)];
    };
    if (forward) {
        const qsizetype after = from < 0 || from >= lines ? 0 : from + 1;
        qsizetype hit = m_haystack.indexOf(needle, startOf(after));
        if (hit < 0)
            hit = m_haystack.indexOf(needle, 0);
        return hit < 0 ? -1 : lineAt(hit);
    }
    const qsizetype before = from < 0 || from >= lines ? lines : from;
    // A hit that starts before the line's own start belongs to an earlier line.
    qsizetype hit = before > 0 ? m_haystack.lastIndexOf(needle, startOf(before) - 1) : -1;
    if (hit < 0)
        hit = m_haystack.lastIndexOf(needle);
    return hit < 0 ? -1 : lineAt(hit);
}
