// The Windows-1252 codec: any bytes decode one character a byte and encode back to the same
// bytes, undefined ones included. The whole-buffer conversions, which take sixteen bytes at a
// time, are checked against the one-byte decoder; the input read as UTF-16 checks the encoder
// against the inverse of the code page, every other character becoming "?".

#include "FuzzCheck.h"

#include "core/TextFile.h"

#include <QString>

#include <array>
#include <cstring>

namespace {

// The byte of each character the code page holds, or -1.
const std::array<int, 0x10000> &inverse()
{
    static const std::array<int, 0x10000> table = [] {
        std::array<int, 0x10000> t;
        t.fill(-1);
        for (int b = 0; b < 256; ++b)
            t[TextFile::decodeByte(char(b)).unicode()] = b;
        return t;
    }();
    return table;
}

void checkDecode(const QByteArray &input)
{
    const QString text = TextFile::decode(input);
    FUZZ_EQUAL(text.size(), input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto byte = uchar(input.at(i));
        FUZZ_EQUAL(text.at(i), TextFile::decodeByte(char(byte)));
        // Outside 0x80-0x9F the code page is Latin-1.
        if (byte < 0x80 || byte >= 0xA0)
            FUZZ_EQUAL(text.at(i).unicode(), char16_t(byte));
    }
    FUZZ_EQUAL(TextFile::encode(text), input);

    // Part of a buffer, from an odd offset, and into a buffer of the caller's.
    const qsizetype from = input.size() / 3;
    FUZZ_EQUAL(TextFile::decodeRange(input.constData() + from, input.size() - from),
               text.mid(from));
    QString into(input.size(), Qt::Uninitialized);
    TextFile::decodeInto(input.constData(), input.size(),
                         reinterpret_cast<char16_t *>(into.data()));
    FUZZ_EQUAL(into, text);
}

void checkEncode(const QByteArray &input)
{
    QString text(input.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), input.constData(), size_t(text.size()) * 2);
    const QByteArray encoded = TextFile::encode(text);
    FUZZ_EQUAL(encoded.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = inverse()[text.at(i).unicode()];
        FUZZ_EQUAL(uchar(encoded.at(i)), uchar(byte < 0 ? '?' : byte));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    checkDecode(input);
    checkEncode(input);
    return 0;
}
