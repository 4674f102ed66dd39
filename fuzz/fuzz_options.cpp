// The program's options file, from memory: the value of a key is the rest of the first line
// that starts "key=", found here in the raw bytes by hand; a key set and read back gives the
// value set, the window geometry comes back byte for byte, and every other line stays, in
// its order.

#include "FuzzCheck.h"

#include "app/Options.h"
#include "core/TextFile.h"

#include <QList>
#include <QStringList>

namespace {

// The file's non-empty lines as bytes: cut at LF, one CR before it dropped.
QList<QByteArray> rawLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        if (end > start)
            lines.append(bytes.mid(start, end - start));
        start = next;
    }
    return lines;
}

QByteArray rawValue(const QList<QByteArray> &lines, const QByteArray &key)
{
    for (const QByteArray &line : lines)
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList lines =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);
    const QList<QByteArray> raw = rawLines(input);
    FUZZ_EQUAL(lines.size(), raw.size());

    for (const QByteArray &key : {QByteArray("FenetrePrincipale"), QByteArray("A"), QByteArray()})
        FUZZ_EQUAL(Options::valueIn(lines, QString::fromLatin1(key)),
                   TextFile::decode(rawValue(raw, key)));

    // What the program writes: a geometry, base64, under its key.
    const QByteArray geometry = input.left(64);
    const QString key = QStringLiteral("FenetrePrincipale");
    const QString value = QString::fromLatin1(geometry.toBase64());
    const QByteArray written = TextFile::encodeLines(Options::withValue(lines, key, value));
    const QStringList back =
        TextFile::splitLines(TextFile::decode(written), TextFile::EmptyLines::Skip);
    FUZZ_EQUAL(Options::valueIn(back, key), value);
    FUZZ_EQUAL(QByteArray::fromBase64(Options::valueIn(back, key).toLatin1()), geometry);

    QList<QByteArray> others;
    for (const QByteArray &line : raw)
        if (!line.startsWith("FenetrePrincipale="))
            others.append(line);
    const QList<QByteArray> rewritten = rawLines(written);
    FUZZ_EQUAL(rewritten.size(), others.size() + 1);
    for (qsizetype i = 0; i < others.size(); ++i)
        FUZZ_EQUAL(rewritten.at(i), others.at(i));
    return 0;
}
