#include "WindowState.h"

// The change signal is made by moc from the header; nothing else to define here.
