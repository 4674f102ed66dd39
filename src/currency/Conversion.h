#pragma once

#include "core/Amount.h"

#include <QString>
#include <optional>

// The conversion between the entry currency, in which every amount is stored, and the
// second currency, which is only shown and typed. The rate is the worth of one unit of the
// second currency in the entry currency.
namespace Conversion {

enum class RateState
{
    Usable,
    Missing,  // empty, or reads as zero: the user must set a rate
    NotNumber // "6.5.43" and the like: the conversions keep what they showed
};

RateState rateState(QStringView rateText);
// The rate when it is usable.
std::optional<Amount> rate(QStringView rateText);

// amount ÷ rate in the "0.00" format; "0" for an amount that reads as zero, so an untouched
// field shows "0" and not "0.00". nullopt when the rate is not usable.
std::optional<QString> toSecond(QStringView amountText, QStringView rateText);
// value × rate, with the same rules.
std::optional<QString> toBase(QStringView secondText, QStringView rateText);

} // namespace Conversion
