#include "SheetOrder.h"

#include "core/Amount.h"
#include "core/DateText.h"

namespace SheetOrder {

std::optional<qint64> sortKey(QStringView dateField)
{
    QStringView field = dateField.trimmed();
    if (auto date = DateText::parse(field))
        return DateText::dayNumber(*date);
    if (Amount::isWholeNumber(field))
        return Amount::read(field).wholePart();
    return std::nullopt;
}

bool lessIgnoringCase(QStringView a, QStringView b)
{
    // Lines of one day share their date and often much more: skip the common part
    // directly, and settle a difference between two ASCII letters without folding.
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    const qsizetype n = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && pa[i] == pb[i])
        ++i;
    if (i == n)
        return a.size() < b.size();
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const char16_t ca = pa[i];
    const char16_t cb = pb[i];
    if (ca < 0x80 && cb < 0x80 && fold(ca) != fold(cb))
        return fold(ca) < fold(cb);
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace SheetOrder
