#include "WindowState.h"

#include "core/TextFile.h"

bool WindowState::acceptsText(const QString &inserted)
{
    return TextFile::canEncode(inserted);
}
