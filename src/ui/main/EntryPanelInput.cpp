// What the entry fields take from the keyboard, the mouse and the clipboard.
#include "ui/main/EntryPanel.h"

#include "core/Amount.h"
#include "core/Dialogs.h"
#include "core/TextFile.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

bool onlyOf(const QString &text, auto allowed)
{
    for (QChar c : text)
        if (!allowed(c))
            return false;
    return true;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString EntryPanel::commaRefused()
{
    return QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal.");
}

int EntryPanel::maxLength(Field field)
{
    switch (field) {
    case Date:
        return 10;
    case Cheque:
        return 8;
    case Info:
        return 22;
    case Debit:
    case Credit:
        return 11;
    case Mark:
        return 1;
    default:
        return 0;
    }
}

bool EntryPanel::acceptText(Field field, const QString &after, const QString &typed)
{
    const int limit = maxLength(field);
    if (limit > 0 && after.size() > limit)
        return false;
    // What the sheet file cannot hold is refused as a filtered key is, not saved as "?".
    if (!TextFile::canEncode(typed))
        return false;
    switch (field) {
    case Date:
        return onlyOf(typed, [](QChar c) { return isAsciiDigit(c) || c == u'/'; });
    case Debit:
    case Credit: {
        if (typed.contains(u',')) {
            m_context.dialogs().inform(commaRefused(), QStringLiteral("Erreur : Virgule"),
                                       Dialogs::Icon::Critical);
            return false;
        }
        if (!onlyOf(typed, [](QChar c) { return isAsciiDigit(c) || c == u'.'; }))
            return false;
        if (!typed.contains(u'.'))
            return true;
        // One point between the two fields, as they will stand; a zero in the other field
        // ("0.00" of a picked line) is no amount and does not hold the point.
        const QString &other = txtSaisie[field == Debit ? Credit : Debit];
        const qsizetype otherPoints = Amount::read(other).isZero() ? 0 : other.count(u'.');
        return after.count(u'.') + otherPoints <= 1;
    }
    case Mark:
        // The mark is set by a click; only "E" and "P" are typed, nothing is rubbed out.
        return typed == u'E' || typed == u'P';
    default:
        return true;
    }
}

std::optional<int> EntryPanel::userEdited(Field field, const QString &text)
{
    // What the change inserted: the text between the parts it left as they were.
    const QString &before = txtSaisie[field];
    qsizetype head = 0;
    while (head < before.size() && head < text.size() && before[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const QString inserted = text.mid(head, text.size() - head - tail);
    if (!acceptText(field, text, inserted))
        return int(head);
    fieldEdited(field, text);
    return std::nullopt;
}

void EntryPanel::fieldEdited(Field field, const QString &text)
{
    if (txtSaisie[field] == text)
        return;
    txtSaisie[field] = text;
    if (field == Debit || field == Credit)
        modified = true;
    else if (field != Balance)
        textChanged = true;
    notifyChanged();
}

void EntryPanel::fieldPressed(Field field)
{
    txtSaisie5Enabled = field != Balance;
    auto setAmount = [this](Field f, const QString &text) {
        if (txtSaisie[f] != text) {
            txtSaisie[f] = text;
            modified = true;
        }
    };
    switch (field) {
    case Debit:
        setAmount(Credit, QStringLiteral("0"));
        break;
    case Credit:
        setAmount(Debit, QStringLiteral("0"));
        break;
    case Mark:
        if (txtSaisie[Mark].isEmpty())
            txtSaisie[Mark] = QStringLiteral("P");
        else if (txtSaisie[Mark] == u'P')
            txtSaisie[Mark].clear();
        else
            break;
        textChanged = true;
        break;
    default:
        break;
    }
    notifyChanged();
}

void EntryPanel::comboPressed()
{
    txtSaisie5Enabled = true;
    notifyChanged();
}

void EntryPanel::fieldFocused(Field field)
{
    if (field != Debit && field != Credit)
        return;
    // An empty amount reads as 0 too, so emptying it is no change to the operation.
    if (Amount::read(txtSaisie[field]).isZero() && !txtSaisie[field].isEmpty()) {
        txtSaisie[field].clear();
        notifyChanged();
    }
}

void EntryPanel::amountKeyReleased(Field field)
{
    if (field == Debit)
        euro.debitKeyReleased(m_context.main.resultText());
    else if (field == Credit)
        euro.creditKeyReleased(m_context.main.resultText());
}

QString &EntryPanel::comboText(Combo combo)
{
    switch (combo) {
    case LabelCombo:
        return combo1;
    case CategoryCombo:
        return combo2;
    default:
        return combo3;
    }
}

void EntryPanel::comboEdited(Combo combo, const QString &text)
{
    QString &current = comboText(combo);
    if (current == text)
        return;
    if (!TextFile::canEncode(text)) {
        notifyChanged(); // the box shows its text as it was
        return;
    }
    current = text;
    if (combo != TransferCombo)
        textChanged = true;
    notifyChanged();
}

void EntryPanel::comboPicked(Combo combo, const QString &text)
{
    if (combo == TransferCombo) {
        // Picking the receiving account is the last step of a transfer: it runs at once.
        transfer.targetPicked(text);
        notifyChanged();
        return;
    }
    comboText(combo) = text;
    modified = true;
    notifyChanged();
}

void EntryPanel::panelClicked()
{
    if (modified || textChanged)
        commandSave();
}
