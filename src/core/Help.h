#pragma once

// The program's help, opened at a topic number.
class Help
{
public:
    enum Topic
    {
        Sommaire = 100,
        AccessCode = 120,
        PlannedOperations = 130,
        Statements = 140,
        Reconciliation = 160,
        Currency = 180
    };

    virtual ~Help() = default;
    virtual void show(int topic) = 0;
};
