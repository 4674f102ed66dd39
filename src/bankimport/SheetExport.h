#pragma once

#include <QByteArray>
#include <QStringList>

// Sheet lines written for other programs. CSV as a French spreadsheet opens it without a
// question: UTF-8 with its mark, ";" between fields, decimal comma, dates "dd/mm/yyyy", one
// header line. QIF of the bank type, in Windows-1252. Both read back through the statement
// readers as the same lines.
namespace SheetExport {

QByteArray csv(const QStringList &lines);
QByteArray qif(const QStringList &lines);

} // namespace SheetExport
