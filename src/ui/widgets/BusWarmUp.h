#pragma once

#include <thread>

// The first label given a text wakes Qt's accessibility bridge, which connects to the session
// bus before the label's setText returns. On a desktop that is a round trip to the bus; where
// none runs (a bare X server, a remote display) libdbus tries to start one: a fork and a
// search of the PATH for dbus-launch, 4 ms and more on the way to the first window. The
// connection is made instead on a thread of its own as soon as QApplication exists. Qt keeps
// the connection it made (or its failure) for the whole run, so the bridge finds it made.
class BusWarmUp
{
public:
    // Call once QApplication exists.
    BusWarmUp();
    // Waits for the connection: destroy before QApplication.
    ~BusWarmUp();

    BusWarmUp(const BusWarmUp &) = delete;
    BusWarmUp &operator=(const BusWarmUp &) = delete;

private:
    std::thread m_thread;
};
