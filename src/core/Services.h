#pragma once

class Dialogs;
class Clock;
class Sounds;
class Help;
class Tools;
class Printer;
class Drives;

// The services a window reaches the user and the machine through; none is owned here.
struct Services
{
    Dialogs *dialogs = nullptr;
    Clock *clock = nullptr;
    Sounds *sounds = nullptr;
    Help *help = nullptr;
    Tools *tools = nullptr;
    Printer *printer = nullptr;
    Drives *drives = nullptr;
};
