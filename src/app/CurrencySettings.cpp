#include "CurrencySettings.h"

#include "Settings.h"

const QString CurrencySettings::DefaultRate = QStringLiteral("6.543");
const QString CurrencySettings::DefaultSecond = QStringLiteral("Euro");
const QString CurrencySettings::DefaultDual = QStringLiteral("0");
const QString CurrencySettings::DefaultBase = QStringLiteral("Frs.");

CurrencySettings CurrencySettings::withDefaults() const
{
    auto orDefault = [](const QString &text, const QString &fallback) {
        return text.isEmpty() ? fallback : text;
    };
    return {orDefault(rate, DefaultRate), orDefault(secondCurrency, DefaultSecond),
            orDefault(dualEntry, DefaultDual), orDefault(baseCurrency, DefaultBase)};
}

CurrencySettings CurrencySettings::fromSettings(const Settings &settings)
{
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
