#pragma once

// What every statement reader promises, whatever the bytes: an operation read has a real date
// and a line of the file, and becomes a sheet line that reads back as its fields; a refusal
// names a line of the file, and nothing of the statement comes with it.

#include "FuzzCheck.h"

#include "bankimport/Statement.h"
#include "bankimport/StatementImport.h"
#include "ledger/LedgerLine.h"

namespace Fuzz {

inline void checkStatement(const QByteArray &input, const Statement &st)
{
    const int fileLines = int(input.count('\n')) + 1;
    if (!st.ok()) {
        FUZZ_CHECK(st.lines.isEmpty());
        FUZZ_CHECK(st.errorLine >= 1 && st.errorLine <= fileLines);
        FUZZ_CHECK(st.error.contains(QStringLiteral("ligne %1 ").arg(st.errorLine)));
        return;
    }
    FUZZ_CHECK(st.lines.size() <= StatementLimits::MostOperations);
    for (const StatementLine &l : st.lines) {
        FUZZ_CHECK(l.date.isValid());
        FUZZ_CHECK(l.fileLine >= 1 && l.fileLine <= fileLines);
        const LedgerLine fields = StatementImport::entryFields(l);
        const LedgerLine back = LedgerLine::read(fields.compose());
        FUZZ_EQUAL(back.date, fields.date);
        FUZZ_EQUAL(back.label, fields.label.trimmed());
        FUZZ_EQUAL(back.debit, fields.debit);
        FUZZ_EQUAL(back.credit, fields.credit);
        FUZZ_CHECK(fields.debitValue().isZero() || fields.creditValue().isZero());
    }
}

} // namespace Fuzz
