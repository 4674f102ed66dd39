#include "StatementText.h"

#include "core/TextFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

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
    for (const QString &unit : {QStringLiteral("€"), QStringLiteral("EUR"), QStringLiteral("eur")})
        if (text.endsWith(unit) || text.startsWith(unit))
            text = text.remove(unit).trimmed();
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
        static const QRegularExpression groups(QStringLiteral("^[0-9]{1,3}([.,][0-9]{3})*$"));
        if ((whole.contains(u'.') || whole.contains(u',')) && !groups.match(whole).hasMatch())
            return std::nullopt;
        whole.remove(u'.');
        whole.remove(u',');
        digits = decimals == 3 ? whole : whole + u'.' + text.mid(point + 1);
    }
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    if (!form.match(digits).hasMatch() || digits.size() > 20)
        return std::nullopt;
    const Amount value = Amount::read(digits);
    return negative ? -value : value;
}

QString fitted(const QString &text)
{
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
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*[/.\\-]\\s*(\\d{1,2})\\s*(?:[/.\\-']\\s*\\d{2,4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return DateFields{m.captured(1).toInt(), m.captured(2).toInt()};
}

std::optional<QDate> readDate(QStringView text, DateOrder order)
{
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})\\s*$"));
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*[/.\\-]\\s*(\\d{1,2})\\s*([/.\\-'])\\s*(\\d{4}|\\d{2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int first = m.captured(1).toInt();
    int second = m.captured(2).toInt();
    int year = m.captured(4).toInt();
    if (m.captured(4).size() == 2) {
        // Quicken's "dd/mm'yy" is of this century; otherwise the entry's own rule.
        year += m.captured(3) == u"'" || year < 30 ? 2000 : 1900;
    }
    if (order == DateOrder::MonthFirst)
        std::swap(first, second);
    const QDate d(year, second, first);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace StatementText
