/*
 * Supplies fallbacks for absent services: without a clock the system date serves, without cues or
 * sounds nothing plays.
 */
#include "ui/WindowContext.h"

#include "ui/Cues.h"

#include "core/Clock.h"
#include "core/Sounds.h"

QDate WindowContext::today() const
{
    return services.clock ? services.clock->today() : QDate::currentDate();
}

void WindowContext::playCue(const QString &cue) const
{
    if (cues)
        cues->play(cue);
    else if (services.sounds)
        services.sounds->play(cue);
}
