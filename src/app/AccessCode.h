#pragma once

#include <QString>

// The stored form of the access code (settings line 14). A code is stored as a salted
// Argon2id string, never as typed. Settings files of earlier versions hold the short form
// of encodeKod, which many other codes share: it still opens, but is never replaced by the
// code typed (a lookalike would then lock the owner out); only a new code the user chooses
// takes its place. An empty line means no code.
namespace AccessCode {

constexpr int MaxLength = 10;

// The earlier short form: the first character, then length × (first + last character code).
QString encodeKod(const QString &code);
// A new stored form of a code; empty for an empty code, and also when the hashing failed
// (the memory it needs could not be had).
QString store(const QString &code);
// Whether a stored form is the earlier short one (an empty line is no code, of no form).
bool isOldForm(const QString &stored);
// Whether a stored line is one a code can be checked against: empty, the earlier form as only
// a typed code gives it, or an Argon2id string libsodium can read. No code opens any other.
bool isReadable(const QString &stored);
// Whether the typed code is the one stored. No code stored matches only an empty entry.
bool matches(const QString &stored, const QString &typed);
// Only letters A-Z, a-z and digits may be typed in a code.
bool isCodeCharacter(QChar c);

} // namespace AccessCode
