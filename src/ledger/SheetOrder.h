#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// The order of the date re-sort: the day a line's date field stands for, and the tie-break
// between the lines of one day.
namespace SheetOrder {

// The day number of a date field: a date, or failing that a plain number; nullopt for
// anything else, which the re-sort refuses.
std::optional<qint64> sortKey(QStringView dateField);

// The tie-break: the order of QString::compare(Qt::CaseInsensitive) < 0.
bool lessIgnoringCase(QStringView a, QStringView b);

} // namespace SheetOrder
