#pragma once

#include <QString>

// The desktop tools the toolbar starts: the notes editor and the calculator.
// Each returns false when it could not start anything, so the caller can say so.
class Tools
{
public:
    virtual ~Tools() = default;
    virtual bool openNotes(const QString &notesPath) = 0;
    virtual bool startCalculator() = 0;
};
