/*
 * Converts dates between text, QDate and day numbers, which are Julian days shifted by one
 * constant.
 */
#include "DateText.h"

namespace {

// 30/12/1899 is day 0, so 01/01/1900 is day 2.
const qint64 DayZero = QDate(1899, 12, 30).toJulianDay();

// Reads a run of ASCII digits at pos; returns the count read.
int readDigits(QStringView text, qsizetype &pos, int &value)
{
    int count = 0;
    value = 0;
    // Stopping at five digits prevents overflow, yet still lets parse() reject a five-digit year.
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && count < 5) {
        value = value * 10 + (text[pos].unicode() - '0');
        ++pos;
        ++count;
    }
    return count;
}

} // namespace

namespace DateText {

QString format(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> parse(QStringView text)
{
    QStringView t = text.trimmed();
    qsizetype pos = 0;
    int day, month, year;
    int n = readDigits(t, pos, day);
    // The bounds test precedes t[pos++], which reads the separator and steps over it.
    if (n < 1 || n > 2 || pos >= t.size() || t[pos++] != u'/')
        return std::nullopt;
    n = readDigits(t, pos, month);
    if (n < 1 || n > 2 || pos >= t.size() || t[pos++] != u'/')
        return std::nullopt;
    n = readDigits(t, pos, year);
    if ((n != 2 && n != 4) || pos != t.size())
        return std::nullopt;
    // 29 becomes 2029 and 30 becomes 1930; a four-digit year is kept as written.
    if (n == 2)
        year += year < 30 ? 2000 : 1900;
    QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

qint64 dayNumber(const QDate &date)
{
    return date.toJulianDay() - DayZero;
}

QDate fromDayNumber(qint64 day)
{
    return QDate::fromJulianDay(day + DayZero);
}

QString dayKey(qint64 day)
{
    // Five is a minimum width: 42 gives "00042".
    return QStringLiteral("%1").arg(day, 5, 10, QLatin1Char('0'));
}

} // namespace DateText
