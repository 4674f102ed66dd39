/*
 * Moves the four currency texts between the program's settings lines and a value struct, and fills
 * empty ones with defaults. Nothing here checks or converts a text, so a malformed rate passes
 * through fromSettings() and toSettings() unchanged.
 */
#include "CurrencySettings.h"

#include "Settings.h"

QString CurrencySettings::defaultRate()
{
    return QStringLiteral("6.543");
}
QString CurrencySettings::defaultSecond()
{
    return QStringLiteral("Euro");
}
QString CurrencySettings::defaultDual()
{
    return QStringLiteral("0");
}
QString CurrencySettings::defaultBase()
{
    return QStringLiteral("Frs.");
}

// Works on a copy and leaves this object untouched. Only a zero-length text is replaced: a rate of
// "abc" or a single blank stays.
CurrencySettings CurrencySettings::withDefaults() const
{
    auto orDefault = [](const QString &text, const QString &fallback) {
        return text.isEmpty() ? fallback : text;
    };
    return {orDefault(rate, defaultRate()), orDefault(secondCurrency, defaultSecond()),
            orDefault(dualEntry, defaultDual()), orDefault(baseCurrency, defaultBase())};
}

CurrencySettings CurrencySettings::fromSettings(const Settings &settings)
{
    // The braces fill the members in declaration order, so this order must follow the struct's.
    return {settings.line(Settings::ExchangeRate), settings.line(Settings::SecondCurrency),
            settings.line(Settings::DualEntry), settings.line(Settings::BaseCurrency)};
}

void CurrencySettings::toSettings(Settings &settings) const
{
    settings.setLine(Settings::ValeursMarker, QStringLiteral("[Valeurs]"));
    settings.setLine(Settings::ExchangeRate, rate);
    settings.setLine(Settings::SecondCurrency, secondCurrency);
    settings.setLine(Settings::DualEntry, dualEntry);
    settings.setLine(Settings::BaseCurrency, baseCurrency);
}
