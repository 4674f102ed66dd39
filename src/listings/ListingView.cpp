#include "ListingView.h"

#include "core/Amount.h"
#include "core/DateText.h"
#include "ledger/LedgerLine.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

void ListingView::append(const QString &line, qsizetype position)
{
    lines.append(line);
    positions.append(position);
}

namespace Listing {

namespace {

// An operation of a view: the line, six blanks and its position in the sheet.
QString withSuffix(const QString &line, qsizetype position)
{
    return line + QString(6, u' ') + QString::number(position);
}

// The totals that were never added to show "0", the others their amount.
QString totalText(const std::optional<Amount> &total)
{
    return total ? total->format() : QStringLiteral("0");
}

// Sort key of the monthly view: the day, then the line itself.
struct DatedLine
{
    qint64 day;
    qsizetype position;
};

QList<DatedLine> linesOfMonth(const QStringList &sheet, const QDate &month)
{
    QList<DatedLine> kept;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        // A line whose date cannot be read belongs to no month.
        const auto date = DateText::parse(Ledger::dateOf(sheet.at(i)));
        if (date && date->year() == month.year() && date->month() == month.month())
            kept.append({DateText::dayNumber(*date), i});
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const DatedLine &a, const DatedLine &b) {
        if (a.day != b.day)
            return a.day < b.day;
        return sheet.at(a.position) < sheet.at(b.position);
    });
    return kept;
}

} // namespace

QString rule(int underscores)
{
    return QString(underscores, u'_');
}

QString totalLine(const QString &caption, const QString &value)
{
    // Nothing is cut: an amount wider than its column pushes the line out rather than lose
    // its first digits.
    return caption.rightJustified(45) + value.rightJustified(10);
}

std::optional<QDate> readMonth(const QString &answer)
{
    static const QRegularExpression monthYear(
        QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{2}|\d{4})\s*$)"));
    const QRegularExpressionMatch m = monthYear.match(answer);
    if (m.hasMatch()) {
        const int month = m.captured(1).toInt();
        int year = m.captured(2).toInt();
        if (m.captured(2).size() == 2)
            year += year < 30 ? 2000 : 1900;
        const QDate first(year, month, 1);
        return first.isValid() ? std::optional<QDate>(first) : std::nullopt;
    }
    if (const auto date = DateText::parse(answer))
        return QDate(date->year(), date->month(), 1);
    return std::nullopt;
}

QString monthName(const QDate &month)
{
    return QLocale(QLocale::French).monthName(month.month(), QLocale::LongFormat);
}

ListingView monthly(const QStringList &sheet, const QDate &month, const QString &finalBalance)
{
    const QDate first(month.year(), month.month(), 1);
    const QString name = monthName(first);
    const QString previous = monthName(first.addMonths(-1));
    ListingView view;
    view.append(QStringLiteral("Opérations de : ") + name + u'-' + QString::number(first.year()));
    view.append(rule(75));
    std::optional<Amount> debit, credit;
    const QList<DatedLine> kept = linesOfMonth(sheet, first);
    for (const DatedLine &d : kept) {
        const QString &line = sheet.at(d.position);
        view.append(withSuffix(line, d.position), d.position);
        debit = debit.value_or(Amount()) + Ledger::debitOf(line);
        credit = credit.value_or(Amount()) + Ledger::creditOf(line);
    }
    view.append(rule(75));
    view.append(QString());

    std::optional<Amount> start;
    if (!kept.isEmpty() && kept.first().position >= 1)
        start = Ledger::balanceOf(sheet.at(kept.first().position - 1));
    const Amount balance = credit.value_or(Amount()) - debit.value_or(Amount());
    const QString colon = QStringLiteral(" :   ");
    view.append(
        totalLine(QStringLiteral("SOLDE DU MOIS de ") + previous + colon, totalText(start)));
    view.append(totalLine(QStringLiteral("TOTAL DEBIT de ") + name + colon, totalText(debit)));
    view.append(totalLine(QStringLiteral("TOTAL CREDIT de ") + name + colon, totalText(credit)));
    view.append(QString(43, u' ') + QString(13, u'-'));
    view.append(totalLine(QStringLiteral("BALANCE DU MOIS de ") + name + colon, balance.format()));
    view.append(QString(22, u' ') + rule(34));
    view.append(totalLine(QStringLiteral("SODE ECRITURES Fin ") + name + colon,
                          (start.value_or(Amount()) + balance).format()));
    view.append(totalLine(QStringLiteral("SOLDE TOUTES ECRITURES :   "), finalBalance));
    view.selected = view.size() - 1;
    view.append(QString());
    return view;
}

ListingView byLabel(const QStringList &lines, const QString &label, const QString &currency)
{
    ListingView view;
    if (label.trimmed().isEmpty())
        return view;
    view.append(QStringLiteral("SELECTION par Libellé"));
    view.append(rule(74));
    Amount total;
    for (const QString &line : lines) {
        if (LedgerLine::read(line).label != label)
            continue;
        view.append(line);
        total += Ledger::creditOf(line) - Ledger::debitOf(line);
    }
    view.append(rule(74));
    view.append(QString());
    view.append(QStringLiteral("        TOTAL DES ECRITURES sélectionnées  :   ") + total.format() +
                u' ' + currency);
    view.append(QString());
    return view;
}

ListingView outstanding(const QStringList &lines, const QString &account,
                        const QString &finalBalance, bool withPositions)
{
    QList<qsizetype> open;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (LedgerLine::read(lines.at(i)).mark.isEmpty())
            open.append(i);
    // By the text of the line: its date comes first, written day first.
    std::stable_sort(open.begin(), open.end(),
                     [&](qsizetype a, qsizetype b) { return lines.at(a) < lines.at(b); });

    ListingView view;
    view.append(QStringLiteral(" Opérations en cours non pointées :") + account);
    view.append(rule(74));
    std::optional<Amount> total;
    for (qsizetype i : open) {
        const QString &line = lines.at(i);
        if (withPositions)
            view.append(withSuffix(line, i), i);
        else
            view.append(line);
        total = total.value_or(Amount()) + Ledger::creditOf(line) - Ledger::debitOf(line);
    }
    view.append(rule(74));
    view.append(QString());
    const QString lead(10, u' ');
    view.append(lead + QStringLiteral("TOTAL DES OPERATIONS EN COURS :    ") + totalText(total));
    view.append(lead + QStringLiteral("                 TOTAL POINTE :    ") +
                (Amount::read(finalBalance) - total.value_or(Amount())).format());
    view.append(QString(40, u' ') + rule(15));
    view.append(lead + QStringLiteral("       SOLDE TOUTES ECRITURES :    ") + finalBalance);
    view.selected = view.size();
    view.append(QString());
    return view;
}

} // namespace Listing
