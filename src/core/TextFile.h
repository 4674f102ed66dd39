#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Every data file of the program is Windows-1252 text with CR LF line ends, written whole.
namespace TextFile {

enum class EmptyLines
{
    Keep,
    Skip
};

// Decodes Windows-1252. The five bytes that code page leaves undefined map to the C1
// controls of the same value, so that they come back unchanged when written again.
QString decode(const QByteArray &bytes);
// Encodes to Windows-1252; a character the code page cannot hold is written as "?".
QByteArray encode(QStringView text);
// Whether every character of the text has a byte of its own in Windows-1252, so that it is
// written as it stands (an emoji or "ő" would be written "?").
bool canEncode(QStringView text);

// Every line followed by CR LF, encoded: the bytes writeLines would write.
QByteArray encodeLines(const QStringList &lines);

// Encodes into dst, which holds text.size() bytes; returns the end of what was written.
char *encodeTo(QStringView text, char *dst);

// The same decoding for part of a buffer, where the sheet reads its lines and fields.
QString decodeRange(const char *bytes, qsizetype n);
// Into dst, which holds n characters: short fields decoded without a QString made for them.
void decodeInto(const char *bytes, qsizetype n, char16_t *dst);
QChar decodeByte(char byte);

// Splits decoded text into lines: CR LF, LF alone and a missing last line end are all taken.
QStringList splitLines(const QString &text, EmptyLines empty);
// The same straight from a file's bytes, decoding each line in one pass.
QStringList decodeLines(const QByteArray &bytes, EmptyLines empty);

// Reads a whole file. A missing file gives nullopt, as does one that cannot be read.
std::optional<QStringList> readLines(const QString &path, EmptyLines empty);

// A whole file's bytes, telling a missing file from one that is there but cannot be read.
struct Bytes
{
    enum class Status
    {
        Read,
        Missing,
        Failed // `error` says why, in French
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;
};
// Only a regular file is read (a pipe or a device is refused, without blocking on it), and
// one larger than `limit` bytes is refused before it is read.
Bytes readBytes(const QString &path, qint64 limit);
// The last `count` bytes of a file (the whole file when it is shorter), refused as readBytes
// refuses a file: `from` is where they start in the file.
struct Tail : Bytes
{
    qint64 from = 0;
    FileStamp stamp; // of the file read, as it was opened
};
Tail readTail(const QString &path, qint64 limit, qint64 count);

// Files that are read whole: a sheet, and the small ones (lists, settings).
constexpr qint64 SheetLimit = 512ll * 1024 * 1024;
constexpr qint64 SmallFileLimit = 1024 * 1024;

// A whole file's lines, as readBytes reads it.
struct Lines
{
    Bytes::Status status = Bytes::Status::Missing;
    QStringList lines;
    QString error;
};
Lines readTextLines(const QString &path, EmptyLines empty, qint64 limit = SmallFileLimit);

// Writes every line followed by CR LF through a temporary file that replaces the old one,
// so that a failed write leaves the previous file whole. Returns false on any failure.
bool writeLines(const QString &path, const QStringList &lines);
// Told of each slice of a buffer once it has been read, in order: a buffer that is a mapped
// file's pages lets them go behind the reader.
using BytesRead = std::function<void(qsizetype from, qsizetype to)>;
// The slice a reader told through BytesRead reads at a time.
constexpr qsizetype BytesReadStep = 1 << 20;
// Files are written in pieces of 256 KiB at most: the file cache keeps a file in blocks no
// larger than the writes that filled it, and a sheet read in place (MappedFile) brings a whole
// block into the program's memory at the first page of it read. Written a megabyte at a time,
// a sheet's file held a megabyte or two for each reader of it; in pieces of 256 KiB, half a
// megabyte, for 2 % more time in the write (64 KiB: a fifth of a megabyte, 10 % more).
constexpr qsizetype WritePiece = 256 * 1024;
// The same for bytes already in their written form, written as they are, a megabyte at a
// time.
bool writeBytes(const QString &path, const QByteArray &bytes, const BytesRead &read = {});
// The same, for small files written on every save: a file that already holds exactly these
// bytes is left alone (no write, no flush to disk) and counts as written.
bool writeLinesIfChanged(const QString &path, const QStringList &lines);

} // namespace TextFile
