#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What OfxReader asks of libofx, which lives in a module of its own (tirelyx_ofx, loaded at the
// first OFX statement read): libofx and OpenSP under it are then not mapped in a run that
// imports no OFX file, nor in one that imports a QIF or CSV file.
namespace OfxModule {

// One operation as libofx read it, its texts in UTF-8 whatever the file's character set.
struct Operation
{
    QString fitid;
    QString cheque;
    QString name;
    QString memo;
};

// Reads `bytes` (a whole OFX file) through libofx and appends its operations to `found`, in
// the file's order; false when the private copy libofx reads from could not be written.
using Parse = bool (*)(const QByteArray &bytes, QList<Operation> &found);

constexpr const char *Name = "tirelyx_ofx";
constexpr const char *Symbol = "tirelyxParseOfx";

} // namespace OfxModule
