#include "support/TestFolder.h"
#include "ui/widgets/services/QtSounds.h"

#include <QFile>
#include <QTest>

class TestSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The audio back end stays out of the process until the first cue, and comes with it.
    void theAudioBackEndComesWithTheFirstCue()
    {
        auto multimediaLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
        };
        TestFolder folder;
        QtSounds sounds(folder.temp.path());
        QVERIFY(!multimediaLoaded());
        sounds.play(QStringLiteral("save.wav"));
        QVERIFY(multimediaLoaded());
    }

    void cueLookup_data()
    {
        QTest::addColumn<QString>("fileInAppDir");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("found");
        QTest::newRow("own file, case ignored") << "SAVE.WAV"
                                                << "save.wav"
                                                << "appdir:SAVE.WAV";
        QTest::newRow("shipped cue") << ""
                                     << "Save.wav"
                                     << ":/sounds/save.wav";
        QTest::newRow("shipped error cue") << ""
                                           << "Error.wav"
                                           << ":/sounds/error.wav";
        QTest::newRow("unknown cue") << ""
                                     << "nothing.wav"
                                     << "";
    }
    void cueLookup()
    {
        QFETCH(QString, fileInAppDir);
        QFETCH(QString, cue);
        QFETCH(QString, found);
        TestFolder folder;
        if (!fileInAppDir.isEmpty())
            folder.writeBytes(fileInAppDir, "RIFF");
        QtSounds sounds(folder.temp.path());
        if (found.startsWith(QStringLiteral("appdir:")))
            found = folder.path(found.mid(7));
        QCOMPARE(sounds.locate(cue), found);
    }

    void playingNeverBlocks()
    {
        TestFolder folder;
        QtSounds sounds(folder.temp.path());
        // The first cue loads the audio back end, which on a loaded machine may take a while:
        // that is start-up, not a cue waiting for its end.
        sounds.play(QStringLiteral("save.wav"));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 20; ++i)
            sounds.play(QStringLiteral("save.wav"));
        sounds.play(QStringLiteral("missing.wav"));
        QVERIFY(timer.elapsed() < 2000);
    }
};

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
