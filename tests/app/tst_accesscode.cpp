/*
 * Checks how access codes are stored and recognised, in the earlier short form and in the Argon2id
 * form. Tables of rows feed encodeKod, matches and isReadable, and store makes fresh hashes for
 * the rows that need one. An empty stored line stands for no code throughout.
 */
#include "app/AccessCode.h"

#include <QTest>

class TestAccessCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot ending in _data first, then the slot of the same name once for each
    // row. The rows fit a first letter followed by (first code + last code) times the length: for
    // "abc", (97 + 99) * 3 = 588.
    void earlierFormOfACode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::newRow("abc") << "abc"
                             << "a588";
        QTest::newRow("one character, twice its code") << "c"
                                                       << "c198";
        QTest::newRow("ten characters") << "zzzzzzzzzz"
                                        << "z2440";
        QTest::newRow("empty") << ""
                               << "";
    }
    void earlierFormOfACode()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QCOMPARE(AccessCode::encodeKod(code), stored);
    }

    void aNewCodeIsASaltedArgon2idString()
    {
        const QString stored = AccessCode::store(QStringLiteral("abc"));
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QVERIFY(!stored.contains(QStringLiteral("abc")));
        QVERIFY(!AccessCode::isOldForm(stored));
        // Salted: the same code never gives the same line twice.
        QVERIFY(AccessCode::store(QStringLiteral("abc")) != stored);
        // An empty code is not hashed: it gives an empty line, which whichCodesOpen expects to
        // open on an empty entry.
        QVERIFY(AccessCode::store(QString()).isEmpty());
    }

    void whichCodesOpen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // Hashed once and shared by the rows, since each call to store gives another line.
        const QString hashed = AccessCode::store(QStringLiteral("abc"));
        QTest::newRow("new form, right code") << hashed << "abc" << true;
        // "a1c" has the same first and last letters and length as "abc", so the earlier form's
        // arithmetic gives a588 for both. The new form must tell them apart.
        QTest::newRow("new form, same ends and length") << hashed << "a1c" << false;
        QTest::newRow("new form, other case") << hashed << "ABC" << false;
        QTest::newRow("new form, empty") << hashed << "" << false;
        QTest::newRow("new form, longer") << hashed << "abcd" << false;
        QTest::newRow("earlier form, right code") << "a588"
                                                  << "abc" << true;
        QTest::newRow("earlier form, other case") << "a588"
                                                  << "ABC" << false;
        QTest::newRow("earlier form, empty") << "a588"
                                             << "" << false;
        QTest::newRow("no code, empty entry") << ""
                                              << "" << true;
        QTest::newRow("no code, an entry") << ""
                                           << "abc" << false;
        QTest::newRow("a line no form reads") << "$garbage$"
                                              << "abc" << false;
    }
    // What can be checked against a code; anything else opens with no code at all and is
    // said as such, rather than refused as a wrong code at every start.
    void whichLinesCanBeRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        const QString hashed = AccessCode::store(QStringLiteral("abc"));
        QTest::newRow("no code") << "" << true;
        QTest::newRow("Argon2id") << hashed << true;
        QTest::newRow("earlier form") << "a588" << true;
        QTest::newRow("earlier form, one character") << "c198" << true;
        QTest::newRow("earlier form, ten characters") << "z2440" << true;
        // The mark at the start is intact, so this row shows that the beginning alone does not
        // make a line readable.
        QTest::newRow("Argon2id cut short") << hashed.left(hashed.size() - 10) << false;
        // Cut where the rest still decodes: libsodium reads it as a shorter hash.
        QTest::newRow("Argon2id, a shorter hash that still decodes")
            << hashed.left(hashed.lastIndexOf(u'$') + 1) + QString(24, u'A') << false;
        QTest::newRow("Argon2id, a blank added") << hashed + u' ' << false;
        // Puts a 9 before the memory figure. The line is still well formed, and being readable
        // depends on its form, not on whether a code matches it.
        QTest::newRow("Argon2id, other limits")
            << QString(hashed).replace(QStringLiteral("m="), QStringLiteral("m=9")) << true;
        QTest::newRow("40,000 characters") << QString(40000, u'a') << false;
        QTest::newRow("40,000 characters after the mark")
            << QStringLiteral("$argon2id$") + QString(40000, u'a') << false;
        QTest::newRow("not text") << QString::fromLatin1("\x01\x9d\xfe", 3) << false;
        // One less than the 588 of "abc"; 587 is prime, so no sum times a length from 2 to 10
        // gives it.
        QTest::newRow("earlier form no code gives") << "a587" << false;
        // The right number written another way is refused: the text itself has to be what the
        // encoding would write.
        QTest::newRow("earlier form, leading zero") << "a0588" << false;
        // Eleven times "z" would give (122 + 122) * 11 = 2684, one character past the limit.
        QTest::newRow("earlier form, beyond ten characters") << "z2684" << false;
        QTest::newRow("a line no form reads") << "$garbage$" << false;
    }
    void whichLinesCanBeRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        QCOMPARE(AccessCode::isReadable(stored), readable);
        // An unreadable line must also open for no one who types "abc", so the two methods cannot
        // disagree on it.
        if (!readable)
            QVERIFY(!AccessCode::matches(stored, QStringLiteral("abc")));
    }

    void whichCodesOpen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QCOMPARE(AccessCode::matches(stored, typed), opens);
    }
};

QTEST_GUILESS_MAIN(TestAccessCode)
#include "tst_accesscode.moc"
