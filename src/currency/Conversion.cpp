#include "Conversion.h"

namespace Conversion {

RateState rateState(QStringView rateText)
{
    if (Amount::read(rateText).isZero())
        return RateState::Missing;
    // The rate is typed by hand: a leading number followed by anything else is a typing
    // slip, and converting with the part before it would show wrong values.
    return Amount::isWholeNumber(rateText) ? RateState::Usable : RateState::NotNumber;
}

std::optional<Amount> rate(QStringView rateText)
{
    if (rateState(rateText) != RateState::Usable)
        return std::nullopt;
    return Amount::read(rateText);
}

namespace {

template <typename Op>
std::optional<QString> convert(QStringView amountText, QStringView rateText, Op op)
{
    const std::optional<Amount> r = rate(rateText);
    if (!r)
        return std::nullopt;
    const Amount amount = Amount::read(amountText);
    if (amount.isZero())
        return QStringLiteral("0");
    return op(amount, *r).format();
}

} // namespace

std::optional<QString> toSecond(QStringView amountText, QStringView rateText)
{
    return convert(amountText, rateText, [](Amount a, Amount r) { return a / r; });
}

std::optional<QString> toBase(QStringView secondText, QStringView rateText)
{
    return convert(secondText, rateText, [](Amount a, Amount r) { return a * r; });
}

} // namespace Conversion
