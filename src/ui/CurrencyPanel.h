#pragma once

#include <QString>

class FrmGene;

// The currency panel (Frame8): its fields are the currency settings themselves.
class CurrencyPanel
{
public:
    enum Value
    {
        ExchangeRate = 0,
        SecondCurrency = 1,
        DualEntry = 2,
        BaseCurrency = 3
    };

    explicit CurrencyPanel(FrmGene &gene);

    QString txtVal[4] = {QStringLiteral("6.543"), QStringLiteral("Euro"), QStringLiteral("0"),
                         QStringLiteral("Frs.")};
    bool check1 = false; // "Valeurs en double saisies  ?"
    bool visible = false;

    bool dualEntry() const { return txtVal[DualEntry].trimmed() == QStringLiteral("1"); }

    // Menu "Outils" › "E&uro" (Ctrl+U), toolbar 9: the panel in front, centred.
    void open();
    // Recomputes the second-currency fields from the entry and the final balance.
    void valeursEuro();

private:
    FrmGene &m_gene;
};
