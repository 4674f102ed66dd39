#include "StatementText.h"

#include "core/TextFile.h"

#include <QStringDecoder>

namespace {

// "1.234.567" or "1,234": thousands in groups of three after the first; no mark at all is
// fine too.
bool groupsOfThree(QStringView whole)
{
    qsizetype run = 0;
    bool grouped = false;
    for (const QChar c : whole) {
        if (c == u'.' || c == u',') {
            if (run == 0 || (grouped && run != 3) || (!grouped && run > 3))
                return false;
            grouped = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return !grouped || run == 3;
}

// A run of 1 to `most` ASCII digits at `at`, moved past; -1 when there is none.
int digitsAt(QStringView text, qsizetype &at, int most)
{
    int value = 0, count = 0;
    while (at < text.size() && count < most && text.at(at) >= u'0' && text.at(at) <= u'9') {
        value = value * 10 + (text.at(at).unicode() - '0');
        ++at;
        ++count;
    }
    return count ? value : -1;
}

void skipBlanks(QStringView text, qsizetype &at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
}

struct DayMonthYear
{
    int first = -1, second = -1, year = -1;
    int yearDigits = 0;
    QChar yearMark;
};

// "d/m/y" with "/", "." or "-" between (or "'" before the year), blanks around each part.
std::optional<DayMonthYear> dayMonthYear(QStringView text)
{
    DayMonthYear d;
    qsizetype at = 0;
    skipBlanks(text, at);
    auto mark = [&](bool yearMark) -> QChar {
        skipBlanks(text, at);
        if (at >= text.size())
            return {};
        const QChar c = text.at(at);
        if (c == u'/' || c == u'.' || c == u'-' || (yearMark && c == u'\'')) {
            ++at;
            skipBlanks(text, at);
            return c;
        }
        return {};
    };
    if ((d.first = digitsAt(text, at, 2)) < 0 || mark(false).isNull())
        return std::nullopt;
    if ((d.second = digitsAt(text, at, 2)) < 0)
        return std::nullopt;
    d.yearMark = mark(true);
    if (d.yearMark.isNull())
        return std::nullopt;
    const qsizetype yearStart = at;
    if ((d.year = digitsAt(text, at, 4)) < 0)
        return std::nullopt;
    d.yearDigits = int(at - yearStart);
    skipBlanks(text, at);
    if (at != text.size() || (d.yearDigits != 2 && d.yearDigits != 4))
        return std::nullopt;
    return d;
}

} // namespace

namespace StatementText {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return TextFile::decode(bytes);
}

int firstBinaryLine(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0)
        return 0;
    return int(QByteArrayView(bytes).first(nul).count('\n')) + 1;
}

std::optional<Amount> readAmount(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // A currency written beside the number ("12,50 €", "EUR 12.50") is no part of it.
    for (const QStringView unit : {QStringView(u"€"), QStringView(u"EUR"), QStringView(u"eur")})
        if (text.endsWith(unit) || text.startsWith(unit))
            text = text.remove(unit.toString()).trimmed();
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = negative != (text.front() == u'-');
        text = text.mid(1).trimmed();
    } else if (text.endsWith(u'-')) {
        negative = !negative;
        text.chop(1);
    }
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.remove(u'\'');
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype point = std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
    QString digits = text;
    if (point >= 0) {
        const qsizetype decimals = text.size() - point - 1;
        QString whole = text.left(point);
        // One or two digits after the last mark: decimals; three: a thousands group.
        if (decimals != 1 && decimals != 2) {
            if (decimals != 3 || point == 0)
                return std::nullopt;
            whole = text;
        }
        // Thousands come in groups of three: "1.2.3" or "12,5,0" is no amount.
        if (!groupsOfThree(whole))
            return std::nullopt;
        whole.remove(u'.');
        whole.remove(u',');
        digits = decimals == 3 ? whole : whole + u'.' + text.mid(point + 1);
    }
    // Digits, then perhaps a point and one or two digits.
    const qsizetype dot = digits.indexOf(u'.');
    const qsizetype wholeDigits = dot < 0 ? digits.size() : dot;
    if (wholeDigits == 0 || digits.size() > 20 || (dot >= 0 && digits.size() - dot - 1 > 2))
        return std::nullopt;
    for (qsizetype k = 0; k < digits.size(); ++k)
        if (k != dot && !digits.at(k).isDigit())
            return std::nullopt;
    const Amount value = Amount::read(digits);
    return negative ? -value : value;
}

QString fitted(const QString &text)
{
    // Most texts need nothing but their blanks tidied: they are not gone through one by one.
    bool plain = TextFile::canEncode(text);
    for (qsizetype k = 0; plain && k < text.size(); ++k)
        plain = text.at(k).unicode() >= 0x20 && text.at(k).unicode() != 0x7F &&
                (text.at(k).unicode() < 0x80 || text.at(k).unicode() > 0x9F);
    if (plain)
        return text.simplified();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            out.append(u' ');
            continue;
        }
        if (c.category() == QChar::Other_Control)
            continue;
        const QString one(c);
        if (TextFile::canEncode(one)) {
            out.append(c);
            continue;
        }
        // "ő" is "o" with a mark: the letter stays, the mark goes; what has no letter goes.
        for (const QChar part : one.normalized(QString::NormalizationForm_KD))
            if (!part.isMark() && TextFile::canEncode(QString(part)) &&
                part.category() != QChar::Other_Control)
                out.append(part);
    }
    return out.simplified();
}

std::optional<DateFields> dateFields(QStringView text)
{
    const std::optional<DayMonthYear> d = dayMonthYear(text);
    if (!d)
        return std::nullopt;
    return DateFields{d->first, d->second};
}

std::optional<QDate> readDate(QStringView text, DateOrder order)
{
    const QStringView t = text.trimmed();
    // yyyy-mm-dd, as some banks and every spreadsheet write it.
    if (t.size() == 10 && t.at(4) == u'-' && t.at(7) == u'-') {
        qsizetype at = 0;
        const int year = digitsAt(t, at, 4);
        ++at;
        const int month = at == 5 ? digitsAt(t, at, 2) : -1;
        ++at;
        const int day = at == 8 ? digitsAt(t, at, 2) : -1;
        if (year >= 0 && month >= 0 && day >= 0 && at == 10) {
            const QDate d(year, month, day);
            return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        }
        return std::nullopt;
    }
    const std::optional<DayMonthYear> d = dayMonthYear(t);
    if (!d)
        return std::nullopt;
    int first = d->first, second = d->second, year = d->year;
    if (d->yearDigits == 2) {
        // Quicken's "dd/mm'yy" is of this century; otherwise the entry's own rule.
        year += d->yearMark == u'\'' || year < 30 ? 2000 : 1900;
    }
    if (order == DateOrder::MonthFirst)
        std::swap(first, second);
    const QDate date(year, second, first);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace StatementText
