/*
 * Orders the planned lines and finds the due ones, both by the day number read out of each line's
 * text. The limit from dueLimit is handed to the due checks, which read the lines afresh and keep
 * nothing between calls.
 */
#include "PlannedList.h"

#include "PlannedOperation.h"
#include "core/DateText.h"

#include <algorithm>
#include <optional>

namespace PlannedList {

namespace {

struct Keyed
{
    std::optional<qint64> day;
    QString line;
};

// Two undated lines pass both day tests and are compared by text, so the order stays consistent
// for every pair, as the sort requires.
bool before(const Keyed &a, const Keyed &b)
{
    if (a.day.has_value() != b.day.has_value())
        return a.day.has_value();
    if (a.day && *a.day != *b.day)
        return *a.day < *b.day;
    return QString::compare(a.line, b.line, Qt::CaseInsensitive) < 0;
}

std::optional<qint64> dayOf(QStringView line)
{
    const std::optional<QDate> date = PlannedOperation::dueDateOf(line);
    if (!date)
        return std::nullopt;
    return DateText::dayNumber(*date);
}

} // namespace

void sort(QStringList &lines)
{
    QList<Keyed> keyed;
    keyed.reserve(lines.size());
    for (const QString &line : lines)
        keyed.append({dayOf(line), line});
    // Lines that differ only in case compare equal; the stable sort keeps them in their previous
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (qsizetype i = 0; i < keyed.size(); ++i)
        lines[i] = keyed.at(i).line;
}

qint64 dueLimit(const QDate &today, int anticipationDays)
{
    return DateText::dayNumber(today) + anticipationDays;
}

bool isDue(QStringView line, qint64 limit)
{
    const std::optional<qint64> day = dayOf(line);
    return day && *day <= limit;
}

qsizetype countDue(const QStringList &lines, qint64 limit, const QSet<QString> &passedOver)
{
    return std::count_if(lines.begin(), lines.end(), [&](const QString &line) {
        return isDue(line, limit) && !passedOver.contains(line);
    });
}

qsizetype firstDue(const QStringList &lines, qint64 limit, const QSet<QString> &passedOver)
{
    // The search does not stop at a later date, so the list need not be sorted.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isDue(lines.at(i), limit) && !passedOver.contains(lines.at(i)))
            return i;
    return -1;
}

int anticipationDays(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return 0;
    // Only the digits 0 to 9 pass: "-5" fits in two characters but gives 0, while " 7 " gives 7.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    return t.toInt();
}

} // namespace PlannedList
