#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Unicode values of the bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr char16_t HighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Windows-1252 and Latin-1 differ only in the bytes 0x80 to 0x9F. Sheets hold a hundred
// thousand lines: the common case goes through Qt's vectorised Latin-1 conversions and
// only a text holding one of those 32 values is patched character by character.
bool hasC1Bytes(const char *bytes, qsizetype n)
{
    qsizetype i = 0;
    unsigned char found = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: the compiler leaves this loop scalar, and it runs over
    // every byte of a sheet that is opened.
    const __m128i mask = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i c1 = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i hits = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_and_si128(v, mask), c1));
    }
    found = static_cast<unsigned char>(_mm_movemask_epi8(hits) != 0);
#endif
    for (; i < n; ++i)
        found |= static_cast<unsigned char>((static_cast<unsigned char>(bytes[i]) & 0xE0) == 0x80);
    return found != 0;
}

char16_t decodeChar(char byte)
{
    const auto u = static_cast<unsigned char>(byte);
    return u >= 0x80 && u < 0xA0 ? HighTable[u - 0x80] : char16_t(u);
}

// Whether some character is not plain Latin-1 (above 0xFF) or falls in 0x80-0x9F, where
// Windows-1252 differs from Latin-1.
bool isOdd(char16_t c)
{
    return (c & 0xFF00) != 0 || (c & 0xFFE0) == 0x80;
}

// Narrows src to dst, one byte a character, and tells whether some character was odd.
// Sixteen characters at a time where the processor has SSE2 (every x86-64 has): the
// compiler does not vectorise this loop by itself, and a sheet is fifteen million
// characters.
bool narrow(const char16_t *src, qsizetype n, char *dst)
{
    qsizetype i = 0;
    bool odd = false;
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i c1Mask = _mm_set1_epi16(static_cast<short>(0xFFE0));
    const __m128i c1 = _mm_set1_epi16(0x80);
    __m128i found = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 8));
        found = _mm_or_si128(found, _mm_and_si128(_mm_or_si128(a, b), high));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(a, c1Mask), c1));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(b, c1Mask), c1));
        // Saturation only touches odd characters, and those are encoded again below.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(a, b));
    }
    odd = _mm_movemask_epi8(_mm_cmpeq_epi8(found, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (; i < n; ++i) {
        odd |= isOdd(src[i]);
        dst[i] = static_cast<char>(src[i]);
    }
    return odd;
}

// Writes the text to dst, one byte a character; the table is searched only when some
// character is not plain Latin-1.
void encodeInto(QStringView text, char *dst)
{
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    if (narrow(src, n, dst)) {
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = encodeChar(src[i]);
    }
}

// Encodes lines [from, to) into dst, each followed by CR LF; dst must hold them.
void encodeRange(const QStringList &lines, qsizetype from, qsizetype to, char *dst)
{
    for (qsizetype i = from; i < to; ++i) {
        const QString &line = lines.at(i);
        encodeInto(line, dst);
        dst += line.size();
        *dst++ = '\r';
        *dst++ = '\n';
    }
}

QByteArray encodeLinesInto(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes(size, Qt::Uninitialized);
    encodeRange(lines, 0, lines.size(), bytes.data());
    return bytes;
}

// A file the user made read-only stays as it is, even for a user (root) that could
// replace it: the rename of the save file would otherwise go through.
bool isReadOnly(const QString &path)
{
    QFileInfo existing(path);
    return existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner);
}

// Unbuffered: with Qt's buffer a write cut short by a full disk or a size limit went
// unnoticed and commit() still replaced the file with the truncated copy.
bool openSaveFile(QSaveFile &file, const QString &path)
{
    if (isReadOnly(path))
        return false;
    const bool created = !QFileInfo::exists(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Accounts are nobody else's business, whatever the umask: a new file is the owner's
    // alone (an existing one keeps the permissions its owner gave it).
    if (created)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// The rename that replaced the file is in its folder's entry: synced, a power cut right
// after the save keeps the new file.
void syncFolderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeChecked(QSaveFile &file, const char *bytes, qsizetype n)
{
    for (qsizetype at = 0; at < n; at += TextFile::WritePiece) {
        const qsizetype piece = qMin(TextFile::WritePiece, n - at);
        if (file.write(bytes + at, piece) != piece)
            return false;
    }
    return true;
}

bool finish(QSaveFile &file, bool written, qsizetype expected)
{
    if (!written || file.size() != expected) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    syncFolderOf(file.fileName());
    return true;
}

// A sheet is some fifteen megabytes once encoded. Encoding it a slice at a time into one
// buffer that stays in the processor cache spares a fresh whole-file allocation (and its
// page faults) and lets the kernel copy from cached memory.
constexpr qsizetype SliceBytes = 256 * 1024;

} // namespace

namespace TextFile {

// Splits and decodes in one pass, each line straight from the bytes, so that a large
// file is not first decoded whole and then copied line by line.
QStringList decodeLines(const QByteArray &bytes, TextFile::EmptyLines empty)
{
    QStringList lines;
    const char *data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        const void *hit = std::memchr(data + start, '\n', static_cast<size_t>(n - start));
        const qsizetype end = hit ? static_cast<const char *>(hit) - data : n;
        qsizetype stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        if (stop > start || empty == TextFile::EmptyLines::Keep)
            lines.append(TextFile::decodeRange(data + start, stop - start));
        start = end + 1;
    }
    return lines;
}

QString decodeRange(const char *bytes, qsizetype n)
{
    QString out = QString::fromLatin1(bytes, n);
    if (hasC1Bytes(bytes, n)) {
        QChar *dst = out.data();
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = QChar(decodeChar(bytes[i]));
    }
    return out;
}

void decodeInto(const char *bytes, qsizetype n, char16_t *dst)
{
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = decodeChar(bytes[i]);
}

QChar decodeByte(char byte)
{
    return QChar(decodeChar(byte));
}

QString decode(const QByteArray &bytes)
{
    return decodeRange(bytes.constData(), bytes.size());
}

bool canEncode(QStringView text)
{
    for (QChar c : text)
        if (c != u'?' && encodeChar(c.unicode()) == '?')
            return false;
    return true;
}

char *encodeTo(QStringView text, char *dst)
{
    encodeInto(text, dst);
    return dst + text.size();
}

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeInto(text, out.data());
    return out;
}

QStringList splitLines(const QString &text, EmptyLines empty)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\n', start);
        qsizetype next = end < 0 ? n : end + 1;
        if (end < 0)
            end = n;
        qsizetype stop = end;
        if (stop > start && text[stop - 1] == u'\r')
            --stop;
        if (stop > start || empty == EmptyLines::Keep)
            lines.append(text.mid(start, stop - start));
        start = next;
    }
    return lines;
}

std::optional<QStringList> readLines(const QString &path, EmptyLines empty)
{
    Lines read = readTextLines(path, empty);
    if (read.status != Bytes::Status::Read)
        return std::nullopt;
    return std::move(read.lines);
}

namespace {

Bytes failed(const QString &why)
{
    Bytes read;
    read.status = Bytes::Status::Failed;
    read.error = why;
    return read;
}

QString openError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    default:
        return QStringLiteral("ouverture impossible (%1)")
            .arg(QString::fromLocal8Bit(strerror(error)));
    }
}

// Opens a regular file of at most `limit` bytes for reading, without blocking; otherwise the
// Bytes to answer with (missing, or why it cannot be read).
std::optional<Bytes> openRegular(const QString &path, qint64 limit, int &fd, struct stat &info)
{
    // Opened without blocking, so that a named pipe in a sheet's place does not hang the
    // program; what it is, is asked of the opened descriptor itself.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Bytes();
        return failed(openError(errno));
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return failed(folder ? QStringLiteral("c'est un dossier")
                             : QStringLiteral("ce n'est pas un fichier ordinaire"));
    }
    if (info.st_size > limit) {
        ::close(fd);
        return failed(QStringLiteral("le fichier est trop grand (%1 Mo, %2 Mo au plus)")
                          .arg(info.st_size / (1024 * 1024))
                          .arg(limit / (1024 * 1024)));
    }
    return std::nullopt;
}

} // namespace

Bytes readBytes(const QString &path, qint64 limit)
{
    int fd = -1;
    struct stat info;
    if (std::optional<Bytes> refused = openRegular(path, limit, fd, info))
        return std::move(*refused);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(QStringLiteral("ouverture impossible (%1)").arg(file.errorString()));
    }
    Bytes read;
    // A file that grows while it is read is cut at the size it had: never more than the limit.
    read.bytes = file.read(qMin<qint64>(info.st_size, limit) + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("erreur de lecture (%1)").arg(file.errorString()));
    if (read.bytes.size() > limit)
        return failed(
            QStringLiteral("le fichier est trop grand (%1 Mo au plus)").arg(limit / (1024 * 1024)));
    read.status = Bytes::Status::Read;
    return read;
}

Tail readTail(const QString &path, qint64 limit, qint64 count)
{
    int fd = -1;
    struct stat info;
    Tail tail;
    if (std::optional<Bytes> refused = openRegular(path, limit, fd, info)) {
        static_cast<Bytes &>(tail) = std::move(*refused);
        return tail;
    }
    // A regular file reads the same without blocking: the descriptor is read as it was
    // opened, a few system calls being all a tail costs.
    tail.stamp = FileStamp::from(info);
    tail.from = qMax<qint64>(0, info.st_size - count);
    tail.bytes.resize(info.st_size - tail.from);
    qsizetype got = 0;
    while (got < tail.bytes.size()) {
        const ssize_t n =
            ::pread(fd, tail.bytes.data() + got, size_t(tail.bytes.size() - got), tail.from + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            static_cast<Bytes &>(tail) = failed(QStringLiteral("erreur de lecture (%1)")
                                                    .arg(QString::fromLocal8Bit(strerror(error))));
            return tail;
        }
        if (n == 0)
            break; // the file was cut short meanwhile: what it still holds
        got += n;
    }
    ::close(fd);
    tail.bytes.resize(got);
    tail.status = Bytes::Status::Read;
    return tail;
}

Lines readTextLines(const QString &path, EmptyLines empty, qint64 limit)
{
    const Bytes file = readBytes(path, limit);
    return {file.status, decodeLines(file.bytes, empty), file.error};
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!openSaveFile(file, path))
        return false;
    QByteArray slice;
    slice.reserve(SliceBytes);
    qsizetype total = 0;
    bool written = true;
    for (qsizetype from = 0; written && from < lines.size();) {
        qsizetype to = from;
        qsizetype size = 0;
        // At least one line a slice, however long it is.
        while (to < lines.size() && (to == from || size + lines.at(to).size() + 2 <= SliceBytes))
            size += lines.at(to++).size() + 2;
        slice.resize(size);
        encodeRange(lines, from, to, slice.data());
        written = writeChecked(file, slice.constData(), size);
        total += size;
        from = to;
    }
    return finish(file, written, total);
}

bool writeBytes(const QString &path, const QByteArray &bytes, const BytesRead &read)
{
    QSaveFile file(path);
    if (!openSaveFile(file, path))
        return false;
    bool written = true;
    for (qsizetype at = 0; written && at < bytes.size(); at += BytesReadStep) {
        const qsizetype count = qMin(BytesReadStep, bytes.size() - at);
        written = writeChecked(file, bytes.constData() + at, count);
        if (read)
            read(at, at + count);
    }
    return finish(file, written, bytes.size());
}

bool writeLinesIfChanged(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = encodeLinesInto(lines);
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
        existing.readAll() == bytes && existing.error() == QFileDevice::NoError)
        return true;
    existing.close();
    return writeBytes(path, bytes);
}

QByteArray encodeLines(const QStringList &lines)
{
    return encodeLinesInto(lines);
}

} // namespace TextFile
