// The check of the access code against settings line 14: what the line holds is read as the
// stored form (up to the first line end) and the code typed (the rest). The earlier form is
// checked against a plain reference of its arithmetic; every code the earlier version could
// store stays readable; nothing unreadable opens, and it is refused without any hashing.

#include "FuzzCheck.h"

#include "app/AccessCode.h"
#include "core/TextFile.h"

#include <QString>

namespace {

bool codeCharacter(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The earlier form of a code, as plain arithmetic on its character codes.
QString earlierForm(const QString &code)
{
    if (code.isEmpty())
        return {};
    const long long sum = static_cast<long long>(code.front().unicode()) + code.back().unicode();
    return code.front() + QString::number(code.size() * sum);
}

// Whether some code of 1 to 10 letters and digits has this earlier form: tried one by one.
bool someCodeGives(const QString &stored)
{
    if (stored.isEmpty() || !codeCharacter(stored.front().unicode()))
        return false;
    const char16_t first = stored.front().unicode();
    for (int length = 1; length <= 10; ++length)
        for (char16_t last = '0'; last <= 'z'; ++last) {
            if (!codeCharacter(last) || (length == 1 && last != first))
                continue;
            QString code(length, QChar(first));
            code.back() = QChar(last);
            if (earlierForm(code) == stored)
                return true;
        }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = TextFile::decode(Fuzz::bytes(data, size));
    const qsizetype end = input.indexOf(u'\n');
    const QString stored = end < 0 ? input : input.left(end);
    const QString typed = end < 0 ? QString() : input.mid(end + 1);

    FUZZ_EQUAL(AccessCode::encodeKod(typed), earlierForm(typed));
    FUZZ_EQUAL(AccessCode::matches(QString(), typed), typed.isEmpty());

    bool codeTyped = !typed.isEmpty() && typed.size() <= AccessCode::MaxLength;
    for (QChar c : typed)
        codeTyped = codeTyped && codeCharacter(c.unicode());
    if (codeTyped)
        FUZZ_CHECK(AccessCode::isReadable(AccessCode::encodeKod(typed)));

    const bool readable = AccessCode::isReadable(stored);
    if (stored.isEmpty()) {
        FUZZ_CHECK(readable);
    } else if (!stored.startsWith(u'$')) {
        FUZZ_CHECK(AccessCode::isOldForm(stored));
        FUZZ_EQUAL(readable, someCodeGives(stored));
        FUZZ_EQUAL(AccessCode::matches(stored, typed), readable && earlierForm(typed) == stored);
    } else if (readable) {
        // A hashed form libsodium can read: short, printable. Checking a code against it costs
        // its own memory and time limits, which the unit tests cover.
        FUZZ_CHECK(stored.size() < 128);
        for (QChar c : stored)
            FUZZ_CHECK(c.unicode() > 0x20 && c.unicode() < 0x7f);
    } else {
        FUZZ_CHECK(!AccessCode::matches(stored, typed));
    }
    return 0;
}
