#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A printer font as the listings name it: "Courier new" 10 points italic. The real printer
// maps the names of the layouts onto the fonts of this machine.
struct PrintFont
{
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8;
    bool bold = false;
    bool italic = false;

    bool operator==(const PrintFont &) const = default;
};

// The printer every printout goes through: a font and a colour that hold until changed,
// lines of text with items at print columns (counted from 1 in characters of the current
// font), the scale origin, and the end of a page and of the document.
class Printer
{
public:
    using Rgb = quint32;
    static constexpr Rgb Black = 0x000000;
    static constexpr Rgb Red = 0xff0000;
    static constexpr Rgb Blue = 0x0000ff;

    struct Item
    {
        int column = 1;
        QString text;
    };

    virtual ~Printer() = default;

    virtual PrintFont font() const = 0;
    virtual void setFont(const PrintFont &font) = 0;
    virtual Rgb colour() const = 0;
    virtual void setColour(Rgb colour) = 0;
    // Moves the origin of the page's coordinates, in twips: -500 puts what is printed
    // 500 twips further right (or down). It holds until the document ends.
    virtual void setScaleOrigin(int leftTwips, int topTwips) = 0;
    // One line: its items at their columns, in the current font and colour; no item is an
    // empty line of the current font's height.
    virtual void printLine(const QList<Item> &items) = 0;
    // What follows starts a new page.
    virtual void endPage() = 0;
    // The document goes to the printer; false when it could not.
    virtual bool endDocument() = 0;

    // Shorthands for one property of the font, and for the common lines.
    void setFontName(const QString &name)
    {
        changeFont([&](PrintFont &f) { f.name = name; });
    }
    void setFontSize(double size)
    {
        changeFont([&](PrintFont &f) { f.size = size; });
    }
    void setBold(bool bold)
    {
        changeFont([&](PrintFont &f) { f.bold = bold; });
    }
    void setItalic(bool italic)
    {
        changeFont([&](PrintFont &f) { f.italic = italic; });
    }
    void print(const QString &text, int column = 1) { printLine({{column, text}}); }
    void emptyLine() { printLine({}); }

private:
    template <typename Change> void changeFont(Change change)
    {
        PrintFont f = font();
        change(f);
        setFont(f);
    }
};

// A printer that keeps the font and the colour it is given, for those that only need to
// know which hold when a line comes.
class TextPrinter : public Printer
{
public:
    PrintFont font() const override { return m_font; }
    void setFont(const PrintFont &font) override { m_font = font; }
    Rgb colour() const override { return m_colour; }
    void setColour(Rgb colour) override { m_colour = colour; }

protected:
    PrintFont m_font;
    Rgb m_colour = Black;
};
