#pragma once

#include "core/Amount.h"

#include <QString>

class Settings;

// The second-currency settings as the program holds them: the rate, the two currency names
// and whether amounts are entered in both. They are the texts the user typed, kept as typed:
// a rate that is not a number stays what it is until the user mends it.
struct CurrencySettings
{
    static QString defaultRate();   // "6.543"
    static QString defaultSecond(); // "Euro"
    static QString defaultDual();   // "0"
    static QString defaultBase();   // "Frs."

    QString rate = defaultRate();             // worth of one unit of the second currency
    QString secondCurrency = defaultSecond(); // its name ("Euro")
    QString dualEntry = defaultDual();        // "1": amounts are shown in both currencies
    QString baseCurrency = defaultBase();     // the currency amounts are stored in ("Frs.")

    bool dualEntryOn() const { return Amount::read(dualEntry) == Amount::fromInt(1); }
    // Empty texts take their defaults (what "Enregistrer" keeps).
    CurrencySettings withDefaults() const;

    static CurrencySettings fromSettings(const Settings &settings);
    // Writes the four lines, with the "[Valeurs]" marker before them.
    void toSettings(Settings &settings) const;

    bool operator==(const CurrencySettings &) const = default;
};
