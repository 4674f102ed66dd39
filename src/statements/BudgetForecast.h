#pragma once

#include "Budget.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The budget forecast as the budget panel holds it: the mode, the number of months, the
// retained list and its figures, "Total retenu" and the monthly amount to plan for. The
// sheets come in as arguments; files are read and written by the caller, as bytes.
class BudgetForecast
{
public:
    static constexpr int EntryWidth = 20;  // the entry's part of a retained line
    static constexpr int AmountWidth = 10; // the total's part, right-aligned
    static constexpr int RuleWidth = 30;

    explicit BudgetForecast(Budget::Mode mode = Budget::Mode::Expenses);

    Budget::Mode mode() const { return m_mode; }
    // A change of mode empties the retained list and the figures (reset()).
    void setMode(Budget::Mode mode);

    // The months field ("12" at start), as typed; a computation brings it into 1..24 first.
    const QString &monthsText() const { return m_monthsText; }
    void setMonthsText(const QString &text) { m_monthsText = text; }

    // The retained list line for line as shown: the three heading lines, then one line per
    // retained entry (and whatever a review brought).
    const QStringList &retained() const { return m_lines; }
    // "Total retenu" and "Budget mensuel à prévoir": "0" after a reset, "0.00" forms after.
    const QString &total() const { return m_total; }
    const QString &monthly() const { return m_monthly; }
    // The total of the last pick alone.
    const QString &pickTotal() const { return m_pick; }

    // Empties the retained list and sets every figure to "0".
    void reset();

    struct Pick
    {
        enum class Outcome
        {
            Added,        // a line was added for the entry
            NothingFound, // nothing of the entry within the period: no line
            AlreadyListed // the entry has a line already: nothing changed, no figure either
        };
        Outcome outcome = Outcome::NothingFound;
        Budget::Sum sum;
    };
    // The user picks `entry` of the selection list: its total over the sheets, since the
    // cut-off N months before `today`, is added to "Total retenu" and listed. In ByCategory
    // the list and the figures start afresh with each pick.
    Pick pick(const QString &entry, const QList<Budget::AccountSheet> &sheets, const QDate &today);

    // Removes line i of the retained list. A line a pick added takes its amount off "Total
    // retenu", and the monthly amount is computed again from it; any other line (a heading,
    // a line brought by a review) changes no figure. False when there is no line i.
    bool removeLine(qsizetype i);

    // The retained list shows a saved forecast: the list and the figures are reset, then every
    // line of the file's bytes is listed, empty ones included. No bytes (a missing file) leave
    // the list empty.
    void review(const QByteArray &fileBytes);

    // What saving writes, and where: the expense forecast (its first line the date of saving)
    // in Expenses, the income forecast in Incomes; nothing in ByCategory.
    struct SavedFile
    {
        QString path; // relative to the data folder
        QByteArray bytes;
    };
    std::optional<SavedFile> save(const QDate &today) const;

    // A retained line: the entry filled with blanks to 20 characters, then the total
    // right-aligned in 10. A longer entry is kept whole, one blank after it, and a longer
    // total too, so that no text of the line is lost.
    static QString retainedLine(const QString &entry, Amount total);
    // Whether `line` is the retained line of `entry`: the entry, then blanks and a number only.
    static bool isLineOf(const QString &line, const QString &entry);

private:
    void appendHeadings();
    bool listed(const QString &entry) const;

    Budget::Mode m_mode;
    QString m_monthsText;
    QStringList m_lines;
    // Parallel to m_lines: what each line added to the total (a pick's line), else nothing.
    QList<std::optional<Amount>> m_counted;
    QString m_total;
    QString m_monthly;
    QString m_pick;
    int m_months = Budget::DefaultMonths; // the N of the last computation
};
