#include "AccessCode.h"

#include <QByteArray>
#include <sodium.h>

namespace AccessCode {

namespace {

bool sodiumReady()
{
    // Safe to call again and from any thread; -1 only when the library cannot start.
    return sodium_init() >= 0;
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

bool matches(const QString &stored, const QString &typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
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
