// libofx, in a module of its own that OfxReader loads at the first OFX statement it reads.

#include "OfxModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <libofx/libofx.h>

namespace {

int transactionFound(const OfxTransactionData data, void *list)
{
    auto *found = static_cast<QList<OfxModule::Operation> *>(list);
    OfxModule::Operation f;
    // libofx hands out its texts in UTF-8, whatever the file's own character set.
    if (data.fi_id_valid)
        f.fitid = QString::fromUtf8(data.fi_id).trimmed();
    if (data.check_number_valid)
        f.cheque = QString::fromUtf8(data.check_number).trimmed();
    if (data.name_valid)
        f.name = QString::fromUtf8(data.name).trimmed();
    if (data.memo_valid)
        f.memo = QString::fromUtf8(data.memo).trimmed();
    found->append(f);
    return 0;
}

void quietLibofx()
{
    // libofx writes what it does to the terminal: the user is told in the window instead.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
    ofx_ERROR_msg = ofx_show_position = 0;
}

} // namespace

extern "C" Q_DECL_EXPORT bool tirelyxParseOfx(const QByteArray &bytes,
                                              QList<OfxModule::Operation> &found)
{
    // libofx reads files only: the bytes already checked go through a private copy.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tirelyx-releve-XXXXXX.ofx"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return false;
    quietLibofx();
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, transactionFound, &found);
    const QByteArray path = QFile::encodeName(copy.fileName());
    libofx_proc_file(context, path.constData(), OFX);
    libofx_free_context(context);
    return true;
}

// Checked by the compiler against what OfxReader calls.
[[maybe_unused]] static constexpr OfxModule::Parse Checked = &tirelyxParseOfx;
