#pragma once

#include "ledger/Sheet.h"

#include <functional>
#include <vector>

// The stable order of many lines by their whole text, for views of a hundred thousand lines.
// Sorting them by comparing their texts costs n log n comparisons that each read two lines;
// here the first characters of each line, by rank, are packed into one 64-bit number that
// keeps only what varies among the lines (most of a date's bits never do), those numbers are
// radix sorted, and only the lines whose packed heads tie are then compared.
namespace TextOrder {

using Head = Sheet::TextRanks;

// What the sort asks of the lines beyond their heads.
struct Lines
{
    // Whether line a's whole text comes before line b's.
    std::function<bool(quint32, quint32)> before;
    // Line a is about to be compared past its head: its bytes may be asked for ahead.
    std::function<void(quint32)> prefetch;
};

// Lines 0 .. heads.size() - 1 in the order of their texts, equal texts in their own order;
// heads[k] is line k's first characters by rank (Sheet::textRanks).
std::vector<quint32> sorted(std::vector<Head> heads, const Lines &lines);

} // namespace TextOrder
