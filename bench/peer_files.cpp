// The same operations for the program and for a peer, to time the two start-ups side by side
// (bench/peer_startup.sh): lays out the program's sample folder of N lines, and writes the
// same operations as a HomeBank file: one account, its payees and categories, each operation
// with its date, amount, memo, cheque number and status.
//
//   tirelyx-peer-files DIR N       writes DIR/tirelyx/ (the data folder) and DIR/peer.xhb
//
// HomeBank's start slows sharply with operations dated in the future (its own behaviour, not
// the file's size): the sample's dates run on for decades, so in the peer's file every date is
// moved back by one count of days, the last operation landing on the day before today. The
// program's own folder keeps the sample's dates, the ones its other benchmarks use.

#include "SampleSheet.h"

#include "core/AppDir.h"
#include "core/DateText.h"
#include "ledger/LedgerLine.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <cstdio>

namespace {

QByteArray attribute(const QString &text)
{
    return text.trimmed().toHtmlEscaped().toUtf8();
}

// Keys of the payees or categories met, in the order they were first met.
struct Names
{
    QHash<QString, int> keys;
    QStringList names;
    int keyOf(const QString &name)
    {
        const QString n = name.trimmed();
        if (n.isEmpty())
            return 0;
        auto it = keys.constFind(n);
        if (it != keys.constEnd())
            return *it;
        names.append(n);
        return keys[n] = int(names.size());
    }
    void write(QByteArray &out, const char *element) const
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            out += QByteArray("<") + element + " key=\"" + QByteArray::number(i + 1) +
                   "\" name=\"" + attribute(names[i]) + "\"/>\n";
    }
};

QByteArray peerFile(const QStringList &lines)
{
    const LedgerLine opening = LedgerLine::read(lines.first());
    const auto last = DateText::parse(LedgerLine::read(lines.last()).date);
    const qint64 shift =
        last ? QDate::currentDate().addDays(-1).toJulianDay() - last->toJulianDay() : 0;
    Names payees, categories;
    QByteArray operations;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const LedgerLine l = LedgerLine::read(lines[i]);
        const auto day = DateText::parse(l.date);
        if (!day)
            continue;
        // HomeBank counts days from 1 January of year 1 (day 1), as GLib's Julian days do.
        const qint64 julian = day->toJulianDay() + shift - QDate(1, 1, 1).toJulianDay() + 1;
        const QString amount = (l.creditValue() - l.debitValue()).format();
        const int status = l.mark.trimmed() == u"E" ? 2 : (l.mark.trimmed() == u"P" ? 1 : 0);
        operations += "<ope date=\"" + QByteArray::number(julian) + "\" amount=\"" +
                      amount.toLatin1() + "\" account=\"1\" st=\"" + QByteArray::number(status) +
                      "\" payee=\"" + QByteArray::number(payees.keyOf(l.label)) + "\" category=\"" +
                      QByteArray::number(categories.keyOf(l.category)) + "\" wording=\"" +
                      attribute(l.info) + "\" info=\"" + attribute(l.cheque) + "\"/>\n";
    }
    QByteArray out = "<?xml version=\"1.0\"?>\n<homebank v=\"1.4\" d=\"050602\">\n"
                     "<properties title=\"Comptes\" curr=\"1\"/>\n"
                     "<cur key=\"1\" flags=\"0\" iso=\"EUR\" name=\"Euro\" symb=\"€\" syprf=\"0\" "
                     "dchar=\",\" gchar=\" \" frac=\"2\" rate=\"0\" mdate=\"0\"/>\n"
                     "<account key=\"1\" pos=\"1\" type=\"1\" curr=\"1\" name=\"Courant\" "
                     "initial=\"" +
                     opening.creditValue().format().toLatin1() + "\" minimum=\"0\"/>\n";
    payees.write(out, "pay");
    categories.write(out, "cat");
    return out + operations + "</homebank>\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR LINES\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QStringList lines = SampleSheet::inDateOrder(QByteArray(argv[2]).toLongLong());
    if (lines.size() < 2 || !QDir().mkpath(dir + QStringLiteral("/tirelyx")) ||
        !SampleSheet::layOut(AppDir(dir + QStringLiteral("/tirelyx")), QStringLiteral("Courant"),
                             lines)) {
        std::fprintf(stderr, "cannot lay out the sample folder in %s\n", argv[1]);
        return 1;
    }
    QSaveFile peer(dir + QStringLiteral("/peer.xhb"));
    const QByteArray bytes = peerFile(lines);
    if (!peer.open(QIODevice::WriteOnly) || peer.write(bytes) != bytes.size() || !peer.commit()) {
        std::fprintf(stderr, "cannot write %s/peer.xhb\n", argv[1]);
        return 1;
    }
    return 0;
}
