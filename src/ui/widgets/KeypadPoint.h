#pragma once

#include <QCoreApplication>
#include <QKeyEvent>

// Amounts take the point as their only decimal separator, and the keypad's decimal key is
// the one a user reaches for: it types the point in an amount field whatever the keyboard
// layout makes of it (a comma on some French layouts, which the field would refuse).
namespace KeypadPoint {

inline bool isKeypadDecimal(const QKeyEvent *key)
{
    return (key->modifiers() & Qt::KeypadModifier) &&
           (key->key() == Qt::Key_Comma || key->key() == Qt::Key_Period);
}

// Sends a point to `target` in place of the keypad's key; true when it did.
inline bool replace(QObject *target, const QKeyEvent *key)
{
    if (key->type() != QEvent::KeyPress || !isKeypadDecimal(key))
        return false;
    QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(target, &point);
    return true;
}

} // namespace KeypadPoint
