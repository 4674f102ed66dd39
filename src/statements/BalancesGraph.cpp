/*
 * Turns the totals rows into the position, length and colour of bars around a vertical axis.
 * draw() reads each balance, gets its share of the total from length() and places the bar to the
 * right or left of the axis. Bars keep their state between drawings, and reset() leaves names and
 * colours alone, so draw() sets the colour of each bar it reaches.
 */
#include "BalancesGraph.h"

#include "Totals.h"

#include <algorithm>

BalancesGraph::Colour BalancesGraph::ownColour(int row)
{
    static constexpr Colour Colours[Rows] = {Colour::Cyan,  Colour::Green,   Colour::Yellow,
                                             Colour::Blue,  Colour::DarkRed, Colour::White,
                                             Colour::Cyan,  Colour::DarkRed, Colour::Yellow,
                                             Colour::Green, Colour::Blue,    Colour::DarkTeal};
    // Rows outside the table take the nearest end: -1 gives the colour of row 0, and 12 that of
    // row 11.
    return Colours[qBound(0, row, Rows - 1)];
}

QList<BalancesGraph::Tick> BalancesGraph::scale()
{
    QList<Tick> ticks;
    const char16_t *const labels[] = {u"0  ", u"25", u"50", u"75", u"100%"};
    // FullScale divides evenly by 4, so the ticks fall at 1920, 3093, 4266, 5439 and 6612.
    for (int quarter = 0; quarter <= 4; ++quarter)
        ticks.append({AxisX + FullScale * quarter / 4, QString::fromUtf16(labels[quarter])});
    return ticks;
}

BalancesGraph::BalancesGraph() : m_total(QStringLiteral("0"))
{
    for (int row = 0; row < Rows; ++row)
        m_bars[size_t(row)].colour = ownColour(row);
}

std::optional<int> BalancesGraph::length(Amount balance, Amount total)
{
    if (balance.isZero())
        return ShortestBar;
    if (total <= Amount())
        return std::nullopt;
    // The whole part of FullScale × |balance| ÷ total, in exact units: no rounding can lift a
    // share just under a twip to the next one.
    const Int128 magnitude = balance.isNegative() ? -balance.units() : balance.units();
    // The ratio is compared with 1000 first, so the length computed below stays under LongestBar
    // and fits an int.
    if (magnitude / total.units() >= LongestBar / FullScale)
        return LongestBar;
    // A balance of 250 in a total of 1000 gives 4692 × 250 / 1000 = 1173; a balance of 10 gives
    // 46, raised to 55.
    return qMax(ShortestBar, int(Int128(FullScale) * magnitude / total.units()));
}

int BalancesGraph::draw(const TotalsColumns &columns, const TotalsFigures &figures)
{
    const QList<TotalsRow> &rows = columns.rows();
    const int n = int(qMin<qsizetype>(rows.size(), Rows));
    m_total = QStringLiteral("( ") + figures.balances + QStringLiteral(" )");
    // Names have their own loop so that every row is named even when the drawing below stops
    // early.
    for (int i = 0; i < n; ++i)
        m_bars[size_t(i)].name = rows[i].name;
    const Amount total = Amount::read(figures.balances);
    for (int i = 0; i < n; ++i) {
        const Amount balance = Amount::read(rows[i].balance);
        const std::optional<int> twips = length(balance, total);
        if (!twips)
            return i;
        Bar &bar = m_bars[size_t(i)];
        bar.length = *twips;
        if (balance.isNegative()) {
            bar.left = AxisX - *twips;
            bar.colour = Colour::Red;
        } else {
            // A row drawn red for an earlier negative balance shows its own colour again.
            bar.left = AxisX;
            bar.colour = ownColour(i);
        }
    }
    return n;
}

void BalancesGraph::reset(qsizetype rows)
{
    m_total = QStringLiteral("0");
    const int n = int(std::clamp<qsizetype>(rows, 0, Rows));
    for (int i = 0; i < n; ++i) {
        m_bars[size_t(i)].left = AxisX;
        m_bars[size_t(i)].length = RestingBar;
    }
}
