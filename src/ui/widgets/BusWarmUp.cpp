/*
 * Opens the session bus on a second thread and joins it on destruction.
 */
#include "ui/widgets/BusWarmUp.h"

#include <QDBusConnection>

BusWarmUp::BusWarmUp() : m_thread([] { QDBusConnection::sessionBus(); }) {}

BusWarmUp::~BusWarmUp()
{
    m_thread.join();
}
