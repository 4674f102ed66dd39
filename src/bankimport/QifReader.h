#pragma once

#include "Statement.h"
#include "StatementText.h"

#include <QByteArray>
#include <optional>

// A statement in QIF: its bank and credit-card sections (!Type:Bank, !Type:CCard), each
// operation's D date, T amount, P payee, M memo, N number and L category, ended by "^".
// Other sections (investments, account lists, options) are passed over.
namespace QifReader {

// Without an order, the dates say it (a day above 12); when none does, day first is taken and
// the statement says that the dates were ambiguous.
Statement read(const QByteArray &bytes,
               std::optional<StatementText::DateOrder> order = std::nullopt);

} // namespace QifReader
