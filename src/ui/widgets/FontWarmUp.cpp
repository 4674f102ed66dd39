#include "ui/widgets/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>
#include <thread>

namespace FontWarmUp {

namespace {

struct Warmer
{
    std::thread thread;
    std::promise<bool> application; // true once QApplication exists, false to stop early
    bool told = false;

    // A path out of the program that did not wait for it: the thread stops after fontconfig
    // rather than take the process down with it (a thread never joined aborts).
    ~Warmer()
    {
        if (!thread.joinable())
            return;
        if (!told)
            application.set_value(false);
        thread.join();
    }
};

Warmer &warmer()
{
    static Warmer state;
    return state;
}

void tell(bool made)
{
    Warmer &w = warmer();
    if (!w.thread.joinable() || w.told)
        return;
    w.told = true;
    w.application.set_value(made);
}

} // namespace

void begin()
{
    Warmer &w = warmer();
    if (w.thread.joinable())
        return;
    // FcInit loads the configuration and the font caches into fontconfig's current
    // configuration, the one Qt's font database uses afterwards. A failure here is Qt's to
    // meet again and report at the first font; the thread itself has nothing to say.
    w.thread = std::thread([made = w.application.get_future()]() mutable {
        FcInit();
        // Qt's font database is thread-safe (one lock); listing its families fills it.
        if (made.get())
            QFontDatabase::families();
    });
}

void applicationMade()
{
    tell(true);
}

void finish()
{
    Warmer &w = warmer();
    if (!w.thread.joinable())
        return;
    tell(false);
    w.thread.join();
}

} // namespace FontWarmUp
