#pragma once

// The program's help, opened at a topic number (100 "Sommaire", 120, 130, 140, 160, 180).
class Help
{
public:
    virtual ~Help() = default;
    virtual void show(int topic) = 0;
};
