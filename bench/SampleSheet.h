#pragma once

#include <QString>
#include <QStringList>

class AppDir;

// Realistic account sheets for the benchmarks: an opening line, then operations spread over
// the years with labels, infos, categories, cheque numbers, ticks and running balances.
namespace SampleSheet {

// n lines in date order, balances running from the opening line.
QStringList inDateOrder(qsizetype n, quint32 seed = 1);
// The same lines with their order shuffled (opening line kept first), balances left as
// they were: what the re-sort gets after lines were entered out of order.
QStringList outOfOrder(const QStringList &lines, quint32 seed = 2);

// Lays out an application directory holding one account: Cfdat/Compte.dat and Compte1.dat,
// the label and category lists, REruz.ini naming the account, and Dth/<account>.dth.
bool layOut(const AppDir &dir, const QString &account, const QStringList &lines);

} // namespace SampleSheet
