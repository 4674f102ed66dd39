/*
 * Generates repeatable account sheets as composed text lines and writes them out as a small
 * application folder. A seeded generator drives every random choice, so the same count and seed
 * give the same lines. The date and running balance are carried from line to line in the
 * generating loop, while the helpers fill in one line at a time. Shuffling works on finished
 * lines, and the folder writer takes whichever list the caller passes.
 */
#include "SampleSheet.h"

#include "app/Settings.h"
#include "core/Amount.h"
#include "core/AppDir.h"
#include "core/DateText.h"
#include "ledger/AccountList.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListFile.h"
#include "ledger/Sheet.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QStringList Labels = {
    QStringLiteral("Carrefour"),      QStringLiteral("EDF Électricité"),
    QStringLiteral("Loyer"),          QStringLiteral("Salaire"),
    QStringLiteral("Pharmacie"),      QStringLiteral("Boulangerie"),
    QStringLiteral("Station Total"),  QStringLiteral("Télécom"),
    QStringLiteral("Assurance auto"), QStringLiteral("Cinéma"),
    QStringLiteral("Retrait DAB"),    QStringLiteral("Impôts"),
    QStringLiteral("Librairie"),      QStringLiteral("Médecin"),
    QStringLiteral("Allocations"),    QStringLiteral("Crèche"),
};
const QStringList Categories = {
    QStringLiteral("Alimentation"), QStringLiteral("Logement"),
    QStringLiteral("Revenus"),      QStringLiteral("Santé"),
    QStringLiteral("Transport"),    QStringLiteral("Loisirs"),
    QStringLiteral("Divers"),       QString(),
};
const QStringList Infos = {
    QString(),
    QStringLiteral("facture n° 1234"),
    QStringLiteral("Carte bleue"),
    QStringLiteral("Prélèvement"),
    QStringLiteral("remboursement"),
};

QString opening(const QDate &day, Amount initial)
{
    LedgerLine l;
    l.date = DateText::format(day);
    l.cheque = QStringLiteral("Aucun");
    l.label = QStringLiteral("Report");
    l.debit = QStringLiteral("0.00");
    l.credit = initial.format();
    l.mark = QStringLiteral("E");
    l.balance = initial.format();
    l.info = QStringLiteral("Ouverture du compte");
    l.category = QStringLiteral("Divers");
    return l.compose();
}

// Leaves the balance unset, since only the caller knows the running total. The order of the draws
// from rng is part of the result: adding or moving one changes every later line for the same seed.
LedgerLine operation(QRandomGenerator &rng, const QDate &day, qsizetype i)
{
    LedgerLine l;
    l.date = DateText::format(day);
    const auto labelAt = rng.bounded(static_cast<int>(Labels.size()));
    l.label = Labels.at(labelAt);
    const bool income =
        l.label == QStringLiteral("Salaire") || l.label == QStringLiteral("Allocations");
    // The upper bound is exclusive, so values run from 0.01 to 2499.99. A draw of 123456 gives
    // 1234.56, or a credit of 9876.48 for an income label.
    const Amount value = Amount::fromInt(rng.bounded(1, 250000)) / Amount::fromInt(100);
    l.debit = income ? QStringLiteral("0.00") : Ledger::formatColumnAmount(value);
    l.credit =
        income ? Ledger::formatColumnAmount(value * Amount::fromInt(8)) : QStringLiteral("0.00");
    if (rng.bounded(5) == 0)
        l.cheque = QString::number(1000000 + i % 9000000);
    l.mark = i % 7 == 0 ? QStringLiteral("P") : (i % 3 == 0 ? QStringLiteral("E") : QString());
    l.info = Infos.at(rng.bounded(static_cast<int>(Infos.size())));
    // Tied to the label rather than drawn, so a label has the same category on all its lines:
    // label 9 takes category 9 % 8 = 1.
    l.category = Categories.at(labelAt % Categories.size());
    return l;
}

} // namespace

namespace SampleSheet {

QStringList inDateOrder(qsizetype n, quint32 seed)
{
    QRandomGenerator rng(seed);
    QStringList lines;
    if (n <= 0)
        return lines;
    lines.reserve(n);
    QDate day(1998, 1, 2);
    Amount balance = Amount::fromInt(1500);
    lines.append(opening(day, balance));
    // Ten or so operations a day at most, so equal dates (the tie-break) are common.
    for (qsizetype i = 1; i < n; ++i) {
        if (rng.bounded(4) == 0)
            day = day.addDays(1);
        LedgerLine l = operation(rng, day, i);
        // The amounts are read back from the line's own columns, so the balance agrees with what
        // they say.
        balance = balance + l.creditValue() - l.debitValue();
        l.balance = balance.format();
        lines.append(l.compose());
    }
    return lines;
}

QStringList outOfOrder(const QStringList &lines, quint32 seed)
{
    QStringList out = lines;
    // Skips the opening line; with two lines or fewer there is nothing to reorder, and an empty
    // list has no begin() + 1.
    if (out.size() > 2)
        std::shuffle(out.begin() + 1, out.end(), QRandomGenerator(seed));
    return out;
}

// Stops at the first write that fails and returns false, leaving the files already written in
// place.
bool layOut(const AppDir &dir, const QString &account, const QStringList &lines)
{
    AccountList accounts{{account}, {account}};
    if (!accounts.write(dir))
        return false;
    QStringList labels = Labels;
    std::sort(labels.begin(), labels.end());
    QStringList categories = Categories;
    categories.removeAll(QString());
    if (!ListFile::write(dir.path(QStringLiteral("Cfdat/Libell.dat")), labels) ||
        !ListFile::write(dir.path(QStringLiteral("Cfdat/Categ.dat")), categories))
        return false;
    Settings settings;
    settings.setLine(Settings::LastAccount, account);
    return settings.save(dir) && SheetFile::write(dir, account, Sheet::fromLines(lines));
}

} // namespace SampleSheet
