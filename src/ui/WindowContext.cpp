#include "WindowContext.h"

#include "core/Clock.h"
#include "core/Sounds.h"

QDate WindowContext::today() const
{
    return services.clock ? services.clock->today() : QDate::currentDate();
}

void WindowContext::playCue(const QString &cue) const
{
    if (services.sounds)
        services.sounds->play(cue);
}
