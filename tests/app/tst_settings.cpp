/*
 * Checks how the settings record goes to and from its REruz.ini file: the exact bytes a fresh one
 * writes, and what loading makes of short, blank, oversized and binary content. The record is a
 * fixed list of lines read by position, so after a load it must hold Settings::LineCount entries,
 * and an empty line must still take up its place. Tests that touch the disk write into a
 * TestFolder of their own and pass its dir to load or save.
 */
#include "app/Settings.h"
#include "support/TestFolder.h"

#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultFileBytes()
    {
        TestFolder folder;
        Settings settings;
        QVERIFY(settings.save(folder.dir));
        // Compared as raw bytes: nineteen lines, the last one also closed by CR LF, with a blank
        // kept after End-18. \xB5 and \xB2 are one byte each, so output in UTF-8, which takes two
        // for such characters, would fail here.
        const QByteArray expected = "[Save for file.sys \xB5\xB2] 14/07/1998 0-15\r\n"
                                    "Faux\r\n[Param]\r\n0\r\n0\r\n0\r\n0\r\n[Open]\r\n\r\n"
                                    "[Valeurs]\r\n6.543\r\nEuro\r\n0\r\n[Ini]\r\n\r\nFrs.\r\n"
                                    "Faux\r\n0\r\nEnd-18 \r\n";
        QCOMPARE(folder.readBytes(QStringLiteral("REruz.ini")), expected);
    }

    void shortFileIsCompletedWithDefaults()
    {
        TestFolder folder;
        // The three lines given must stay as read, and the entries past them must come from the
        // defaults.
        folder.writeLines(
            QStringLiteral("REruz.ini"),
            {QStringLiteral("header"), QStringLiteral("Vrai"), QStringLiteral("[Param]")});
        Settings settings;
        QVERIFY(settings.load(folder.dir));
        QCOMPARE(settings.lines().size(), Settings::LineCount);
        QCOMPARE(settings.line(Settings::Header), QStringLiteral("header"));
        QCOMPARE(settings.line(Settings::SaveOnExit), QStringLiteral("Vrai"));
        QCOMPARE(settings.line(Settings::ExchangeRate), QStringLiteral("6.543"));
        QCOMPARE(settings.line(Settings::EndMarker), QStringLiteral("End-18 "));
    }

    void emptyLinesKeepTheirPlace()
    {
        TestFolder folder;
        QStringList lines = Settings::defaultLines();
        // If loading dropped blank lines, the lines after them would move up and be read under the
        // wrong index.
        lines[Settings::LastAccount] = QString();
        lines[Settings::AccessCode] = QString();
        lines[Settings::BaseCurrency] = QStringLiteral("Euro");
        folder.writeLines(QStringLiteral("REruz.ini"), lines);
        Settings settings;
        QVERIFY(settings.load(folder.dir));
        QCOMPARE(settings.line(Settings::BaseCurrency), QStringLiteral("Euro"));
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("Vrai") << "Vrai" << true;
        QTest::newRow("Faux") << "Faux" << false;
        QTest::newRow("lower case") << "vrai" << false;
        QTest::newRow("other") << "True" << false;
        QTest::newRow("empty") << "" << false;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(Settings::readBool(text), value);
    }

    void binaryContentDoesNotCrash()
    {
        TestFolder folder;
        QByteArray junk;
        // 7919 is odd, so 256 consecutive bytes hold each byte value once, NUL, CR and LF among
        // them, and each run gets the same junk. The largest product, 99999 * 7919 = 791,892,081,
        // fits a 32-bit int.
        for (int i = 0; i < 100000; ++i)
            junk.append(static_cast<char>((i * 7919) % 256));
        folder.writeBytes(QStringLiteral("REruz.ini"), junk);
        Settings settings;
        QVERIFY(settings.load(folder.dir));
        QCOMPARE(settings.lines().size(), Settings::LineCount);
    }

    // The record read from the file is the one its bytes give, whatever their line ends.
    void fileAndBytesGiveTheSameRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("third"); // the empty second line keeps its place
        QTest::newRow("CR LF") << QByteArray("[h]\r\n\r\nVrai\r\n") << "Vrai";
        QTest::newRow("LF alone, no last end") << QByteArray("[h]\n\nVrai") << "Vrai";
        // The length is given because the NUL would otherwise end the literal: 3 + 4 + 3 + 2 = 12
        // bytes.
        QTest::newRow("Windows-1252 and a NUL")
            << QByteArray("[h]\r\n\r\n\x80\0\xb5\r\n", 12) << QStringLiteral("€\u0000µ");
        // Thirty line ends make more lines than the record holds, so the surplus must be cut.
        QTest::newRow("more than 19 lines") << QByteArray(30, '\n') << QString();
    }
    void fileAndBytesGiveTheSameRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, third);
        TestFolder folder;
        folder.writeBytes(QStringLiteral("REruz.ini"), bytes);
        Settings fromFile;
        QVERIFY(fromFile.load(folder.dir));
        Settings fromBytes;
        fromBytes.assignBytes(bytes);
        QCOMPARE(fromBytes.lines().size(), Settings::LineCount);
        QCOMPARE(fromBytes.line(1), QString());
        QCOMPARE(fromBytes.line(2), third);
        QCOMPARE(fromFile.lines(), fromBytes.lines());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
