#pragma once

#include <QString>

// What a data operation tells its caller: done, or what failed (in French, for the user),
// in which case the operation changed nothing.
class Result
{
public:
    static Result done() { return Result(); }
    static Result failed(const QString &why) { return Result(why.isEmpty() ? Unknown() : why); }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    Result() = default;
    explicit Result(const QString &error) : m_error(error) {}
    static QString Unknown() { return QStringLiteral("erreur inconnue"); }

    QString m_error;
};
