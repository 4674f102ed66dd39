/*
 * Builds small WAV files byte by byte and checks how WavCue reads them and how QtSounds finds a
 * cue, plays it or beeps. The helpers nest: a format body goes into a chunk, and chunks go into a
 * RIFF wrapper, with wrong sizes passed in to make faulty files. Tests run in declaration order,
 * and the one on the audio back end has to come before the others that play, which would load the
 * library first.
 */
#include "support/TestFolder.h"
#include "ui/widgets/services/QtSounds.h"
#include "ui/widgets/services/WavCue.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

// Keeps the low 16 bits: 0xFFFE gives the bytes FE FF whatever the host's byte order.
QByteArray le16(int v)
{
    QByteArray b(2, Qt::Uninitialized);
    qToLittleEndian(quint16(v), b.data());
    return b;
}

// Takes 64 bits so that a size beyond int, such as 0xFFFFFFF0, arrives intact.
QByteArray le32(qint64 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(quint32(v), b.data());
    return b;
}

// Without a declared size the real one is written; a given one is written as it is, whatever the
// body holds. The pad byte of an odd body is not counted: "abc" gets size 3 and takes 8 + 3 + 1 =
// 12 bytes. The id must have four characters, hence the space in "fmt ".
QByteArray chunk(const char *id, const QByteArray &body, qint64 declared = -1)
{
    QByteArray c = QByteArray(id, 4) + le32(declared < 0 ? body.size() : declared) + body;
    return body.size() % 2 ? c + '\0' : c;
}

// Unless given, the block size is that of one frame: two 24-bit channels make 2 * 24 / 8 = 6
// bytes, hence 288000 bytes a second at 48000 Hz.
QByteArray fmtBody(int format, int channels, int rate, int bits, int align = -1)
{
    if (align < 0)
        align = channels * bits / 8;
    return le16(format) + le16(channels) + le32(rate) + le32(qint64(rate) * align) + le16(align) +
           le16(bits);
}

// The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes before
// them.
QByteArray wave(const QByteArray &chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

// Frames are mono here; under a stereo format the same bytes make half as many.
QByteArray pcm16(int frames)
{
    return QByteArray(frames * 2, '\x11');
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The audio back end stays out of the process until the first cue, and comes with it;
    // Qt Multimedia never does.
    void theAudioBackEndComesWithTheFirstCue()
    {
        // Searches the process's memory map, which Linux provides. Where it cannot be opened the
        // answer is false, so the check after the first cue fails.
        auto mapped = [](const char *library) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
        };
        TestFolder folder;
        QtSounds sounds(folder.temp.path());
        QVERIFY(!mapped("libasound"));
        sounds.play(QStringLiteral("save.wav"));
        QVERIFY(mapped("libasound"));
        QVERIFY(!mapped("libQt6Multimedia"));
    }

    void wavReading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qsizetype>("frames");
        using WavCue::Fault;
        using WavCue::Sample;
        const QByteArray fmt16 = chunk("fmt ", fmtBody(1, 1, 22050, 16));
        auto ok = [](Sample sample, int channels, qsizetype frames) {
            return std::tuple{int(Fault::None), int(sample), channels, frames};
        };
        // The zeros for sample and channels are fillers that wavReading does not compare for a
        // refused file; the frame count of 0 is compared.
        auto refused = [](Fault fault) { return std::tuple{int(fault), 0, 0, qsizetype(0)}; };
        auto row = [](const char *name, const QByteArray &file,
                      std::tuple<int, int, int, qsizetype> r) {
            QTest::newRow(name) << file << std::get<0>(r) << std::get<1>(r) << std::get<2>(r)
                                << std::get<3>(r);
        };
        row("16-bit mono", wave(fmt16 + chunk("data", pcm16(300))), ok(Sample::S16, 1, 300));
        row("8-bit stereo",
            wave(chunk("fmt ", fmtBody(1, 2, 8000, 8)) + chunk("data", QByteArray(40, 'x'))),
            ok(Sample::U8, 2, 20));
        row("24-bit stereo",
            wave(chunk("fmt ", fmtBody(1, 2, 48000, 24)) + chunk("data", QByteArray(60, 'x'))),
            ok(Sample::S24, 2, 10));
        row("32-bit float",
            wave(chunk("fmt ", fmtBody(3, 1, 44100, 32)) + chunk("data", QByteArray(16, 'x'))),
            ok(Sample::Float, 1, 4));
        // WAVE_FORMAT_EXTENSIBLE: the sub-format's GUID begins with PCM's tag.
        const QByteArray extensible = fmtBody(0xFFFE, 2, 44100, 16) + le16(22) + le16(16) +
                                      le32(3) + le16(1) + QByteArray(14, '\x01');
        // pcm16(8) is 16 bytes, and a 16-bit stereo frame takes four.
        row("extensible PCM", wave(chunk("fmt ", extensible) + chunk("data", pcm16(8))),
            ok(Sample::S16, 2, 4));
        // Chunks it does not know are stepped over, an odd one with its pad byte.
        row("odd chunk before the data",
            wave(fmt16 + chunk("LIST", "abc") + chunk("data", pcm16(5))), ok(Sample::S16, 1, 5));
        // A copy stopped half way: the whole frames it holds.
        row("data cut short", wave(fmt16 + chunk("data", pcm16(10), 2000)).chopped(3),
            ok(Sample::S16, 1, 8));
        row("empty file", QByteArray(), refused(Fault::NotWave));
        row("text", "RIFF", refused(Fault::NotWave));
        row("another RIFF", "RIFF" + le32(4) + "AVI ", refused(Fault::NotWave));
        // Keeps the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format bytes.
        row("fmt cut short", wave(fmt16).left(12 + 8 + 10), refused(Fault::NoFormat));
        // Fourteen bytes stop just before the bits per sample, and the chunk size agrees, so this
        // body is short rather than cut.
        row("fmt too small",
            wave(chunk("fmt ", fmtBody(1, 1, 22050, 16).left(14)) + chunk("data", pcm16(4))),
            refused(Fault::NoFormat));
        row("data before fmt", wave(chunk("data", pcm16(4)) + fmt16), refused(Fault::NoFormat));
        row("no data chunk", wave(fmt16 + chunk("LIST", "abcd")), refused(Fault::NoData));
        row("empty data chunk", wave(fmt16 + chunk("data", {})), refused(Fault::NoData));
        row("less than one frame",
            wave(chunk("fmt ", fmtBody(1, 2, 22050, 16)) + chunk("data", "ab")),
            refused(Fault::NoData));
        // A chunk size far past the file's end ends the walk instead of wrapping round.
        row("huge chunk size", wave(fmt16 + chunk("LIST", "abcd", 0xFFFFFFF0LL)),
            refused(Fault::NoData));
        row("ADPCM", wave(chunk("fmt ", fmtBody(2, 1, 22050, 4, 256)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        // The widths and block size would suit 8-bit PCM; the format tag alone rules it out.
        row("mu-law", wave(chunk("fmt ", fmtBody(7, 1, 8000, 8)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        // The block size is passed as 2 because 12 / 8 would round down to 1.
        row("12-bit PCM",
            wave(chunk("fmt ", fmtBody(1, 1, 22050, 12, 2)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        row("no channel", wave(chunk("fmt ", fmtBody(1, 0, 22050, 16)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        row("rate zero", wave(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        row("block size not the frame's",
            wave(chunk("fmt ", fmtBody(1, 2, 22050, 16, 3)) + chunk("data", pcm16(4))),
            refused(Fault::Unsupported));
        // The expected frame count comes from the reader's own bytes, two to a frame, so these
        // rows check that each cue is accepted as 16-bit mono and that frameCount agrees with the
        // bytes held.
        for (const char *cue :
             {"error.wav", "misimpos.wav", "reussi.wav", "save.wav", "voiture.wav"}) {
            QFile shipped(QStringLiteral(":/sounds/") + QLatin1String(cue));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            const QByteArray bytes = shipped.readAll();
            QTest::newRow(cue) << bytes << int(Fault::None) << int(Sample::S16) << 1
                               << qsizetype(WavCue::read(bytes).frames.size() / 2);
        }
    }
    void wavReading()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, fault);
        QFETCH(int, sample);
        QFETCH(int, channels);
        QFETCH(qsizetype, frames);
        const WavCue::Sound sound = WavCue::read(file);
        QCOMPARE(int(sound.fault), fault);
        QCOMPARE(sound.frameCount(), frames);
        if (fault == int(WavCue::Fault::None)) {
            QCOMPARE(int(sound.sample), sample);
            QCOMPARE(sound.channels, channels);
            QVERIFY(frames > 0);
        }
    }

    // What the back end cannot play is the desktop's beep, as a missing cue is; a cue it
    // plays is not.
    void unplayableCuesBeep_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("beeps");
        QFile shipped(QStringLiteral(":/sounds/save.wav"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray good = shipped.readAll();
        QTest::newRow("a WAV it plays") << good << false;
        QTest::newRow("no such file") << QByteArray() << true;
        // A RIFF header and a plain format chunk take 12 + 8 + 16 = 36 bytes, so 30 cannot hold
        // both.
        QTest::newRow("header cut") << good.left(30) << true;
        QTest::newRow("not a WAV") << QByteArray("ID3\x03 not a sound") << true;
        QTest::newRow("compressed")
            << wave(chunk("fmt ", fmtBody(2, 1, 22050, 4, 256)) + chunk("data", pcm16(64))) << true;
    }
    void unplayableCuesBeep()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, beeps);
        TestFolder folder;
        // Written as Cue.wav but asked for as cue.wav: the row that plays also needs the lookup to
        // ignore case.
        if (!file.isEmpty())
            folder.writeBytes(QStringLiteral("Cue.wav"), file);
        int beeped = 0;
        // The callback stands in for the desktop's beep. The count is read as soon as play
        // returns, so the beep has to come within the call.
        QtSounds sounds(folder.temp.path(), [&beeped] { ++beeped; });
        sounds.play(QStringLiteral("cue.wav"));
        QCOMPARE(beeped, beeps ? 1 : 0);
    }

    void cueLookup_data()
    {
        QTest::addColumn<QString>("fileInAppDir");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("found");
        // The application folder wins over the shipped cue of the same name, even though this file
        // holds only four bytes.
        QTest::newRow("own file, case ignored") << "SAVE.WAV"
                                                << "save.wav"
                                                << "appdir:SAVE.WAV";
        // Qt resource paths are case-sensitive, so the lookup has to arrive at the lower-case
        // name.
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
        // The folder's path changes with each row, so the table holds a seven-character mark that
        // is replaced here.
        if (found.startsWith(QStringLiteral("appdir:")))
            found = folder.path(found.mid(7));
        QCOMPARE(sounds.locate(cue), found);
    }

    void playingNeverBlocks()
    {
        // Cues asked for one on another, then one that is missing, each while the one before
        // may still be playing: every call comes back (a call that waited on the player would
        // hang here). No clock is read: on a machine without a sound card a cue ends at once,
        // so a duration would prove nothing and could only fail on a slow machine.
        TestFolder folder;
        // Declared after the folder, the player is destroyed first, perhaps with a cue still
        // playing; its destructor has to come back too for the test to end.
        QtSounds sounds(folder.temp.path());
        for (int i = 0; i < 21; ++i)
            sounds.play(QStringLiteral("save.wav"));
        sounds.play(QStringLiteral("missing.wav"));
    }
};

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
