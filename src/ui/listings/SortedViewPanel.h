#pragma once

#include "listings/ListingView.h"
#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// The sorted-view panel Frame12 over the sheet: the lines of one view of the open account
// (by month, by label, outstanding) in List6, the label list Combo4 of the by-label view,
// the marks of the three menu entries, and the printed listings of the sheet and the views.
class SortedViewPanel : public WindowState
{
    Q_OBJECT

public:
    explicit SortedViewPanel(const WindowContext &context);

    static QString monthPrompt();
    static QString multiAccountRefusal();

    bool visible = false;
    ListingView list6;  // the lines shown
    QStringList combo4; // the labels offered by the by-label view
    bool combo4Visible = false;
    QString chosenLabel; // the label the by-label view shows
    bool mnuParMoisChecked = false;
    bool mnuParLibellesChecked = false;
    bool mnuEnCoursChecked = false;

    // --- The views
    // "Sélection" › "Par mois": asks for the month, then lists it with its totals.
    void parMois();
    // "Sélection" › "Par Libellés": offers the labels; labelClicked lists one.
    void parLibelles();
    void labelClicked(const QString &label);
    // "Sélection" › "Les Opérations En_Cours".
    void enCours();
    // A double-click on line `row` of List6: the operation it shows opens for editing.
    void lineDoubleClicked(qsizetype row);
    // "Fermer".
    void fermer();
    // A toolbar button, or the sheet brought in front: the panel goes, its lines with it.
    void putAway();
    // A pick in the sheet: the panel goes.
    void hide();
    // The marks of the three views off (the chronological order toggled).
    void clearViewMarks();

    // --- The printed listings
    // "Imprimer" of the panel: the listing of the view shown, when it holds more than a line.
    void imprimer();
    bool printAccount();
    bool printMonthly();
    bool printByLabel();
    bool printOutstanding();

private:
    void registerCommands();
    void registerPrintCommands();
    void checkOnly(bool *mark);
    void showLines(const ListingView &view);
    bool confirm(const QString &question);
    // The account a view's listing is titled with.
    QString viewAccount() const;
    QDate today() const;

    const WindowContext &m_context;
};
