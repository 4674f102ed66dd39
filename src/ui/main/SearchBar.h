#pragma once

#include "ui/WindowState.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct WindowContext;

// The search bar over the sheet (Ctrl+F): a text looked for in the label, information,
// category, cheque number and amounts of the open sheet's lines; Enter and F3 go to the next
// line holding it, Shift+F3 to the one before, round the end; Escape closes the bar. The
// lines are searched in one buffer of their searched columns, folded to lower case without
// accents, made once
// for the sheet as it stands: a step over 100,000 lines is one scan of that buffer.
class SearchBar : public WindowState
{
    Q_OBJECT

public:
    // The sheet list's current line, where a step starts from.
    using CurrentLine = std::function<qsizetype()>;
    SearchBar(const WindowContext &context, CurrentLine current);

    static QString notFound(); // "Introuvable"

    bool visible = false;
    QString text;
    QString status; // empty, or why nothing was selected

    // Ctrl+F: the bar shows, the cursor in its field.
    void open();
    void close();
    void setText(const QString &typed);
    // Enter and F3, Shift+F3: selects the line found; false when there is none.
    bool next();
    bool previous();
    // The line holding the text after (or before) line `from`, round the end; -1 for none.
    qsizetype find(qsizetype from, bool forward);

private:
    bool step(bool forward);
    void rebuild();

    const WindowContext &m_context;
    CurrentLine m_current;
    QByteArray m_haystack;
    std::vector<qsizetype> m_starts; // where each line's columns start in the buffer
    bool m_stale = true;
};
