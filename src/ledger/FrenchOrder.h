#pragma once

#include <QStringView>

#include <optional>

// The alphabetical order of the label list: French collation with case ignored, as QCollator
// gives it (ICU's "fr" collator at secondary strength: letters first by their base, then by
// their accents; punctuation and blanks count), for texts in Windows-1252, which every label
// is once written. It reads a table of the collator's weights for the 256 characters of the
// code page instead of opening the collator, which maps ICU's collation library and data
// (1.8 MiB of the program's memory) for a few dozen labels.
namespace FrenchOrder {

// Below, at or above zero as `a` sorts before, with or after `b`; none when either text holds
// a character Windows-1252 cannot hold (the caller then asks QCollator).
std::optional<int> compare(QStringView a, QStringView b);

} // namespace FrenchOrder
