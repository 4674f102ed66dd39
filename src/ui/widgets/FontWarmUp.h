#pragma once

// Fontconfig reads its whole configuration (/etc/fonts and every file it includes) and the
// caches of the font folders the first time anyone asks it anything: several milliseconds
// that the first window with text would otherwise wait for. They are spent instead on a
// thread of their own while QApplication connects to the display, which does not use
// fontconfig; the thread is joined before the first font is asked for, so that fontconfig is
// never set up by two threads at once.
namespace FontWarmUp {

// Starts the thread (once). Call before QApplication is made.
void begin();
// Waits for it; nothing when begin() was not called. Call before the first font is asked for.
void finish();

} // namespace FontWarmUp
