#include "ui/widgets/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace FontWarmUp {

namespace {

std::thread &warmer()
{
    static std::thread thread;
    return thread;
}

} // namespace

void begin()
{
    if (warmer().joinable())
        return;
    // FcInit loads the configuration and the font caches into fontconfig's current
    // configuration, the one Qt's font database uses afterwards. A failure here is Qt's to
    // meet again and report at the first font; the thread itself has nothing to say.
    warmer() = std::thread([] { FcInit(); });
}

void finish()
{
    if (warmer().joinable())
        warmer().join();
}

} // namespace FontWarmUp
