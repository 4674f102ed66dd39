#pragma once

#include <QString>

// The names of the files and folders of the data folder, as a new one gets them; existing
// ones are found without regard to case (AppDir).
namespace DataFiles {

inline QString settings()
{
    return QStringLiteral("REruz.ini");
}
inline QString listFolder()
{
    return QStringLiteral("Cfdat");
}
inline QString accountNames()
{
    return QStringLiteral("Cfdat/Compte.dat");
}
inline QString accountParents()
{
    return QStringLiteral("Cfdat/Compte1.dat");
}
inline QString labels()
{
    return QStringLiteral("Cfdat/Libell.dat");
}
inline QString categories()
{
    return QStringLiteral("Cfdat/Categ.dat");
}
inline QString planned()
{
    return QStringLiteral("Cfdat/Futur.dat");
}
// The saved budget forecasts: expenses and incomes.
inline QString expenseForecast()
{
    return QStringLiteral("Cfdat/BudgD.dat");
}
inline QString incomeForecast()
{
    return QStringLiteral("Cfdat/BudgR.dat");
}
inline QString sheetFolder()
{
    return QStringLiteral("Dth");
}
// The sheet of an account: "Dth/<account>.dth".
inline QString sheet(const QString &account)
{
    return sheetFolder() + u'/' + account + QStringLiteral(".dth");
}
inline QString notes()
{
    return QStringLiteral("notes.txt");
}
// The program's own options (window geometry …), apart from the settings file.
inline QString options()
{
    return QStringLiteral("Options.ini");
}
// The copies the program keeps of the data files, one folder a copy: never data itself.
inline QString copiesFolder()
{
    return QStringLiteral("Copies");
}
inline QString aboutItem()
{
    return QStringLiteral("File_Id.diz");
}

} // namespace DataFiles
