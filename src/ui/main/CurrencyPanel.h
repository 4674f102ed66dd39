#pragma once

#include "ui/WindowState.h"

#include <QString>

struct WindowContext;

// The currency panel (Frame8): its fields are the book's currency settings themselves, so
// an edit acts at once on every later conversion; "Enregistrer" writes them into the
// settings record and has every window show them.
class CurrencyPanel : public WindowState
{
    Q_OBJECT

public:
    // TxtVal(i) indices.
    enum Value
    {
        ExchangeRate = 0,
        SecondCurrency = 1,
        DualEntry = 2,
        BaseCurrency = 3
    };
    static constexpr int MaxLength = 10; // TxtVal(0), (1), (3)

    explicit CurrencyPanel(const WindowContext &context);

    bool check1 = false; // "Valeurs en double saisies  ?"
    bool visible = false;

    // The text of TxtVal(i), and the user's edit of it.
    QString txtVal(int index) const;
    void setTxtVal(int index, const QString &text);

    // Menu "Outils" › "E&uro" (Ctrl+U), toolbar 9: the panel in front, centred.
    void open();
    void setCheck1(bool ticked);
    // Typing in TxtVal(0): only digits and the point; backspace and deletions always pass.
    static bool acceptRateInput(const QString &inserted);
    void enregistrer();
    void fermer();
    void aide();

private:
    void registerCommands();

    const WindowContext &m_context;
};
