#pragma once

#include "core/Amount.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class TotalsColumns;
struct TotalsFigures;

// The balances graph: one horizontal bar per account (the first twelve), its length the
// account's share of the total of all balances on a scale of 0 to 100%. Geometry in twips,
// as the panel is laid out; the view draws what this holds.
class BalancesGraph
{
public:
    static constexpr int Rows = 12;          // row 0 at the bottom, row 11 at the top
    static constexpr int RowHeight = 240;    // the height of a bar
    static constexpr int AxisX = 1920;       // the vertical axis, where bars start
    static constexpr int BaseLineEnd = 6600; // the base line runs from the axis to here
    static constexpr int FullScale = 4692;   // the length of a bar at 100%
    static constexpr int ShortestBar = 55;   // a bar once drawn
    static constexpr int RestingBar = 15;    // a bar before drawing and after a reset
    // Beyond this a bar only passes the panel's edge further: lengths stop here rather than
    // overflow when a tiny total sits beside large balances.
    static constexpr int LongestBar = 1000 * FullScale; // a share of 100,000%

    enum class Colour
    {
        Cyan,
        Green,
        Yellow,
        Blue,
        DarkRed,
        White,
        DarkTeal, // the panel's own background
        Red       // a bar drawn for a negative balance
    };
    // The colour of a row's bar when it is not red.
    static Colour ownColour(int row);

    struct Bar
    {
        QString name;     // right-aligned in front of the bar
        int left = AxisX; // where the bar starts: left of the axis when it grows leftwards
        int length = RestingBar;
        Colour colour = Colour::Cyan;
    };

    struct Tick
    {
        int x = AxisX; // on the base line
        QString label;
    };
    // The scale under the base line: "0  " at the axis, then "25", "50", "75" and "100%".
    static QList<Tick> scale();

    BalancesGraph();

    const Bar &bar(int row) const { return m_bars.at(size_t(row)); }
    // "( " total " )" once drawn, "0" before and after a reset.
    const QString &total() const { return m_total; }

    // Draws from the totals columns and the total of all balances: a bar per row, the first
    // twelve only. A balance of 0 gets the shortest bar; a negative one grows to the left of
    // the axis, in red. A total of zero or below gives no share: drawing stops at the first
    // row that needs one, the rows before it staying drawn. Returns the rows drawn.
    int draw(const TotalsColumns &columns, const TotalsFigures &figures);
    // The bars of the first `rows` rows (those of the current columns) back at rest; the names
    // stay.
    void reset(qsizetype rows);

    // The length of the bar of a balance among the total, nullopt when the total gives no
    // share (zero or below) for a balance other than 0.
    static std::optional<int> length(Amount balance, Amount total);

private:
    std::array<Bar, Rows> m_bars;
    QString m_total;
};
