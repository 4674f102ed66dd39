#pragma once

// The first window with text waits for two things that do not need the main thread:
// fontconfig reading its whole configuration (/etc/fonts and every file it includes) and the
// caches of the font folders, then Qt's font database listing every font fontconfig knows.
// Both are done instead on a thread of its own: fontconfig while QApplication connects to the
// display (which does not use fontconfig), Qt's font database once QApplication exists (it
// needs the platform's), while the main thread takes the data folder. The thread is joined
// before the main thread asks for its first font, so that fontconfig is never set up by two
// threads at once and the main thread never waits on a half-built database.
namespace FontWarmUp {

// Starts the thread (once). Call before QApplication is made.
void begin();
// QApplication exists: the thread may go on to Qt's font database.
void applicationMade();
// Waits for the thread; nothing when begin() was not called. Call before the first font is
// asked for (a message box, a window with text).
void finish();

} // namespace FontWarmUp
