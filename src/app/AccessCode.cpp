#include "AccessCode.h"

#include <QByteArray>
#include <QStringList>
#include <sodium.h>

namespace AccessCode {

namespace {

bool sodiumReady()
{
    // Safe to call again and from any thread; -1 only when the library cannot start.
    return sodium_init() >= 0;
}

// The earlier form as encodeKod makes it from letters and digits: the first character, then
// length × (first + last) without leading zeros, for a length of 1 to 10.
bool isEarlierForm(const QString &stored)
{
    if (stored.size() < 3 || stored.size() > 5 || !isCodeCharacter(stored.front()) ||
        stored.at(1) == u'0')
        return false;
    int number = 0;
    for (QChar c : QStringView(stored).mid(1)) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - u'0');
    }
    const int first = stored.front().unicode();
    for (int length = 1; length <= MaxLength; ++length) {
        if (number % length != 0)
            continue;
        const int last = number / length - first;
        if (length == 1 ? last == first : last > 0 && last < 128 && isCodeCharacter(QChar(last)))
            return true;
    }
    return false;
}

// The salt and the hash as crypto_pwhash_str writes them: 16 and 32 bytes in unpadded base64.
// libsodium itself also reads a hash cut short (base64 of another length decodes as well), and
// no code would ever match it: such a line is damaged, not a code.
bool hasStoredLengths(const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    return parts.size() == 6 && parts.at(4).size() == 22 && parts.at(5).size() == 43;
}

bool isHashReadable(const QString &stored)
{
    // Printable ASCII only, shorter than libsodium's buffer, and parameters it can read.
    if (stored.size() >= qsizetype(crypto_pwhash_STRBYTES) || !hasStoredLengths(stored))
        return false;
    for (QChar c : stored)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    if (!sodiumReady())
        return false;
    const QByteArray hashed = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hashed.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

} // namespace

QString encodeKod(const QString &code)
{
    if (code.isEmpty())
        return {};
    const long long first = code.front().unicode();
    const long long last = code.back().unicode();
    return code.front() + QString::number(code.size() * (first + last));
}

QString store(const QString &code)
{
    if (code.isEmpty() || !sodiumReady())
        return {};
    const QByteArray typed = code.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, typed.constData(), static_cast<unsigned long long>(typed.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hashed);
}

bool isOldForm(const QString &stored)
{
    return !stored.isEmpty() && !stored.startsWith(u'$');
}

bool isReadable(const QString &stored)
{
    if (stored.isEmpty())
        return true;
    return isOldForm(stored) ? isEarlierForm(stored) : isHashReadable(stored);
}

bool matches(const QString &stored, const QString &typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    // Nothing is hashed against a line that could not be read: no code opens it anyway.
    if (!isReadable(stored))
        return false;
    if (isOldForm(stored))
        return encodeKod(typed) == stored;
    // libsodium reads the parameters from the string itself, and refuses what it cannot read.
    if (typed.isEmpty() || !sodiumReady())
        return false;
    const QByteArray hashed = stored.toLatin1();
    const QByteArray code = typed.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), code.constData(),
                                    static_cast<unsigned long long>(code.size())) == 0;
}

bool isCodeCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace AccessCode
