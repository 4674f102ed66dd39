/*
 * Steps a due date by a named period: the text is parsed, the word's place in one fixed list picks
 * the step, and the result is formatted back to text.
 */
#include "Periodicity.h"

#include "core/DateText.h"

namespace Periodicity {

QString once()
{
    return QStringLiteral("Unique");
}

QString monthly()
{
    return QStringLiteral("Mensuel");
}

const QStringList &words()
{
    static const QStringList list = {once(),
                                     QStringLiteral("Bimensuel"),
                                     monthly(),
                                     QStringLiteral("Bimestriel"),
                                     QStringLiteral("Trimestriel"),
                                     QStringLiteral("Semestriel"),
                                     QStringLiteral("Annuel")};
    return list;
}

std::optional<QDate> next(const QDate &date, const QString &word)
{
    // Indexed by the word's place in words(), so both must keep one order: "Trimestriel" is at 4
    // and gives 3 months.
    static const int months[] = {0, 0, 1, 2, 3, 6, 12};
    const qsizetype at = words().indexOf(word);
    if (at < 0)
        return std::nullopt;
    if (at == 0)
        return date;
    if (at == 1)
        return date.addDays(15);
    // QDate::addMonths takes the last day of a shorter month, as the step wants.
    return date.addMonths(months[at]);
}

QString nextDateText(const QString &dateText, const QString &word)
{
    const std::optional<QDate> date = DateText::parse(dateText);
    const QString period = word.isEmpty() ? once() : word;
    if (!words().contains(period))
        return {};
    if (!date || period == once())
        return dateText;
    // The word is known to be in the list by now, so next() has a date to give and its result can
    // be dereferenced.
    return DateText::format(*next(*date, period));
}

} // namespace Periodicity
