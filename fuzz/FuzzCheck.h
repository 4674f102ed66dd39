/*
 * A failed FUZZ_EQUAL picks a describe overload by the type of each value, and fail prints the two
 * texts to stderr before aborting. FUZZ_CHECK ends in the same fail with both texts empty. A type
 * compared with FUZZ_EQUAL therefore needs an overload here.
 */
#pragma once

// What every fuzz target shares: the input as bytes, and checks that print both sides and
// abort, so that libFuzzer keeps the input that broke them.

#include "core/Amount.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace Fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    // The size is passed on, so zero bytes inside the input are kept.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QByteArray describe(const QString &text)
{
    // The quotes make an empty text and spaces at either end visible.
    return '"' + text.toUtf8() + '"';
}
inline QByteArray describe(const QByteArray &bytes)
{
    return "bytes " + bytes.toHex(' ');
}
inline QByteArray describe(QChar c)
{
    return "U+" + QByteArray::number(c.unicode(), 16);
}
inline QByteArray describe(const Amount &value)
{
    // The units are split into a signed high and an unsigned low 64-bit half: 5 prints as 0:5, and
    // -1 as -1:18446744073709551615.
    return value.format().toLatin1() + " (" + QByteArray::number(qint64(value.units() >> 64)) +
           ":" + QByteArray::number(quint64(value.units())) + " units)";
}
inline QByteArray describe(bool b)
{
    return b ? "true" : "false";
}
// Without this template an int would convert to bool and print as true or false.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) QByteArray describe(T n)
{
    return QByteArray::number(qint64(n));
}

[[noreturn]] inline void fail(const char *file, int line, const char *what, const QByteArray &got,
                              const QByteArray &expected)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    // Every describe returns some text, so two empty values mean a plain FUZZ_CHECK.
    if (!got.isEmpty() || !expected.isEmpty())
        std::fprintf(stderr, "  got:      %s\n  expected: %s\n", got.constData(),
                     expected.constData());
    std::abort();
}

} // namespace Fuzz

// Unlike assert, this stays active under NDEBUG, so the condition may do real work, as the file
// writes in FuzzFiles.h do.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void() : Fuzz::fail(__FILE__, __LINE__, #condition, {}, {}))

// Compares what the code under test gives with the plain reference.
#define FUZZ_EQUAL(got, expected)                                                                  \
    do {                                                                                           \
        const auto &fuzzGot = (got);                                                               \
        const auto &fuzzExpected = (expected);                                                     \
        if (!(fuzzGot == fuzzExpected))                                                            \
            Fuzz::fail(__FILE__, __LINE__, #got " == " #expected, Fuzz::describe(fuzzGot),         \
                       Fuzz::describe(fuzzExpected));                                              \
    } while (false)
