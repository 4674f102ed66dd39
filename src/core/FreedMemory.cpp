/*
 * Trims glibc's heaps at once or after a quiet spell; with another C library, giveBack does
 * nothing.
 */
#include "FreedMemory.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace FreedMemory {

void giveBack()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void giveBackWhenIdle()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // One timer for the process, gone with the application.
    static QTimer *idle = [app] {
        auto *timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(IdleMs);
        QObject::connect(timer, &QTimer::timeout, &giveBack);
        return timer;
    }();
    // Starting a running timer restarts its full interval, so a burst of calls ends in one trim.
    idle->start();
}

} // namespace FreedMemory
