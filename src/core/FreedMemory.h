#pragma once

// Memory freed after a large gesture (an edit's copy, a view's tables, the heaps of the threads
// that read it) goes back to the system once the program has been idle for a moment. glibc
// keeps what is freed in its heaps, and gives back what lies between blocks still in use only
// when asked (malloc_trim); asked at the end of every gesture, that cost each gesture up to a
// few milliseconds, and the next one faulted the pages in again. Here it waits for a second
// without a gesture.
namespace FreedMemory {

// (Re)starts the wait. On the thread of the event loop; nothing without an application.
void giveBackWhenIdle();
// At once: after a pass that freed several megabytes and before what comes next asks for
// more (a view built, before its rows are painted).
void giveBack();

// How long the program must be idle first, in milliseconds.
constexpr int IdleMs = 1000;

} // namespace FreedMemory
