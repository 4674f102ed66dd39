/*
 * Builds the account panel once, then keeps it in step with AccountPanel, which holds the values
 * shown. Typing, clicks and keys go straight to m_panel, and its changed signal brings the
 * resulting state back through render. The list needs the shared flag m_rendering, because filling
 * or selecting it from code emits the same signal as a choice by the user. The text boxes need no
 * flag: they report through textEdited, which setText does not emit. The widgets have to exist
 * before the signals are connected and before the first render.
 */
#include "ui/widgets/main/AccountPanelView.h"

#include "ui/widgets/FilteredLineEdit.h"
#include "ui/widgets/KeypadPoint.h"

#include "ui/main/AccountPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// setText moves the cursor to the end, so a text that is already right is left alone. With the
// cursor after the 1 in "12", typing 5 gives "152"; if the panel keeps "152", the render that
// follows leaves the cursor after the 5.
void setTextKeepingCursor(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// The label has no parent here; it gets one through the layout it is added to.
QLabel *wrapped(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

AccountPanelView::AccountPanelView(AccountPanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame2"), QStringLiteral("Créer un nouveau Compte "), parent),
      m_panel(panel)
{
    buildFields();
    connect(&panel, &AccountPanel::changed, this, &AccountPanelView::render);
    render();
}

// The filter judges only the inserted piece, not the whole text it would produce. A maxLength of 0
// sets no limit here. The field is returned without a parent and is owned once its layout belongs
// to the panel.
QLineEdit *AccountPanelView::lineEdit(const QString &name, int maxLength)
{
    auto *edit = new FilteredLineEdit(name);
    edit->setFilter([](const QString &inserted, const QString &) {
        return AccountPanel::acceptsText(inserted);
    });
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

void AccountPanelView::buildFields()
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(accessibleName());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(title);

    auto *row = new QHBoxLayout;
    m_list3 = new QListWidget;
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->setAccessibleName(QStringLiteral("Comptes"));
    m_list3->setMinimumWidth(160);
    row->addWidget(m_list3);

    m_text1 = lineEdit(QStringLiteral("Text1"), 0);
    m_txtDossier = lineEdit(QStringLiteral("TxtDossier"), AccountPanel::TxtDossierLimit);
    m_txtBref = lineEdit(QStringLiteral("TxtBref"), AccountPanel::TxtBrefLimit);
    m_text2 = lineEdit(QStringLiteral("Text2"), AccountPanel::Text2Limit);
    m_text2E = lineEdit(QStringLiteral("Text2E"), 0);
    // Only the two amount boxes are watched, so that eventFilter sees their keys before they do.
    m_text2->installEventFilter(this);
    m_text2E->installEventFilter(this);
    // Both currency captions stay empty until render fills them.
    m_labCptFrs = new QLabel;
    m_labCptFrs->setObjectName(QStringLiteral("LabCptFrs"));
    m_labCptEur = new QLabel;
    m_labCptEur->setObjectName(QStringLiteral("LabCptEur"));

    row->addLayout(buildGrid(), 1);
    column->addLayout(row);
    column->addWidget(buildButtons());
    setMinimumWidth(560);

    // Has to come after the layouts are joined to the column: that is what gives the fields their
    // common parent, and setTabOrder works only between widgets of the same window.
    connectFields();
}

// Four columns, a caption and a field twice over; the account name spans the last three and the
// explanations span all four. The fields must already be created, since the captions take them as
// buddies.
QGridLayout *AccountPanelView::buildGrid()
{
    auto *grid = new QGridLayout;
    // Each caption is its field's buddy, and so its name for a screen reader.
    auto caption = [](const QString &text, QWidget *field) {
        auto *label = new QLabel(text);
        label->setBuddy(field);
        return label;
    };
    grid->addWidget(caption(QStringLiteral("Compte      "), m_text1), 0, 0);
    grid->addWidget(m_text1, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Dossier dépendant "), m_txtDossier), 1, 0);
    grid->addWidget(m_txtDossier, 1, 1);
    grid->addWidget(caption(QStringLiteral("En Bref"), m_txtBref), 1, 2);
    grid->addWidget(m_txtBref, 1, 3);
    grid->addWidget(wrapped(QStringLiteral("Montant initial, si négatif  faire précéder le "
                                           "montant du signe moins")),
                    2, 0, 1, 4);
    grid->addWidget(m_labCptFrs, 3, 0);
    grid->addWidget(m_text2, 3, 1);
    grid->addWidget(m_labCptEur, 3, 2);
    grid->addWidget(m_text2E, 3, 3);
    grid->addWidget(
        wrapped(QStringLiteral("    Pour Créer un dossier  vous devez sélectionner un compte "
                               "existant , Nommer ce dossier dépendant et  lui adjoindre un "
                               "raccourci du Compte dont il dépend  ( 3 Caractères ) ")),
        4, 0, 1, 4);
    grid->addWidget(wrapped(QStringLiteral(" exemple : Compte principal  : C.Agricole ,   "
                                           "dossier :Réserve  ,en bref : CA  ,          "
                                           "                                       Votre "
                                           "dossier se nommera : Réserve(CA)")),
                    5, 0, 1, 4);
    return grid;
}

void AccountPanelView::connectFields()
{
    // The selection is the user's choice, by a click or with the arrow keys. The current row
    // is not: the list makes its first row current when it gets the focus with none.
    connect(m_list3, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection is empty after the list is cleared, and then there is no row to report.
        const QList<QListWidgetItem *> chosen = m_list3->selectedItems();
        if (!m_rendering && !chosen.isEmpty())
            m_panel.list3Clicked(m_list3->row(chosen.first()));
    });
    // A click on the row already selected changes no selection, so it is reported from here. A
    // click on another row can raise both signals, so list3Clicked may be called twice for the
    // same row.
    connect(m_list3, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_panel.list3Clicked(m_list3->row(item)); });
    const std::pair<QLineEdit *, AccountPanel::Box> boxes[] = {
        {m_text1, AccountPanel::Text1},     {m_txtDossier, AccountPanel::TxtDossier},
        {m_txtBref, AccountPanel::TxtBref}, {m_text2, AccountPanel::Text2},
        {m_text2E, AccountPanel::Text2E},
    };
    // A structured binding cannot be captured by clang 14, which the sanitizer build uses.
    for (const auto &pair : boxes) {
        // Copied into the lambda, which outlives the loop.
        const AccountPanel::Box box = pair.second;
        connect(pair.first, &QLineEdit::textEdited, this,
                [this, box](const QString &t) { m_panel.boxEdited(box, t); });
    }

    // Tab does not follow the grid: from the account name it goes to the two amounts in row 3,
    // then back up to the dependent folder and its short form in row 1.
    setTabOrder(m_list3, m_text1);
    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_text2E);
    setTabOrder(m_text2E, m_txtDossier);
    setTabOrder(m_txtDossier, m_txtBref);
}

QWidget *AccountPanelView::buildButtons()
{
    auto *strip = new QWidget;
    auto *buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    addButton(buttons, QStringLiteral("Command1"), QStringLiteral("Enregistrer"),
              [this] { m_panel.command1(); });
    addButton(buttons, QStringLiteral("CmdSupConte"), QStringLiteral("Supprimer"),
              [this] { m_panel.cmdSupConte(); });
    addButton(buttons, QStringLiteral("CmdCloseConte"), QStringLiteral("Fermer"),
              [this] { m_panel.cmdCloseConte(); });
    addButton(buttons, QStringLiteral("Command8"), QStringLiteral("Aide"),
              [this] { m_panel.command8(); });
    return strip;
}

// Returning true drops the key before the box sees it. Releases are reported but still passed on.
bool AccountPanelView::eventFilter(QObject *watched, QEvent *event)
{
    const bool amount = watched == m_text2 || watched == m_text2E;
    if (amount && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tried before the character test, since a key that has been replaced must not also be
        // typed or judged by its own text.
        if (KeypadPoint::replace(watched, key))
            return true;
        const QString text = key->text();
        // Editing and moving keys carry no printable text and pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !AccountPanel::acceptsAmountKey(text.at(0)))
            return true;
    } else if (amount && event->type() == QEvent::KeyRelease) {
        // By the time of the release, the press has changed the box and boxEdited has passed on
        // the new text. Releases come from every key, not only digits: on tabbing into the box,
        // the release of Tab arrives here too.
        if (watched == m_text2)
            m_panel.text2Released();
        else
            m_panel.text2EReleased();
    }
    return OverlayPanel::eventFilter(watched, event);
}

// A line edit does not accept Enter, so the key rises to the panel. In the amount boxes it first
// passes eventFilter, because its text is a control character and not printable.
void AccountPanelView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_panel.command1();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

void AccountPanelView::render()
{
    // Clearing, filling and selecting below emit itemSelectionChanged at once; without the flag
    // each would come back to the panel as a choice by the user.
    m_rendering = true;
    const QStringList &names = m_panel.list3;
    // The items are compared up to the first difference and rebuilt only if one is found, so that
    // an ordinary render, after each letter typed for instance, keeps the list's items and scroll
    // position.
    bool same = m_list3->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i)
        same = m_list3->item(i)->text() == names.at(i);
    if (!same) {
        m_list3->clear();
        m_list3->addItems(names);
    }
    // Follows the refill, as a row can be made current only once it exists.
    m_list3->setCurrentRow(static_cast<int>(m_panel.list3Selected));
    setTextKeepingCursor(m_text1, m_panel.text1);
    setTextKeepingCursor(m_txtDossier, m_panel.txtDossier);
    setTextKeepingCursor(m_txtBref, m_panel.txtBref);
    setTextKeepingCursor(m_text2, m_panel.text2);
    setTextKeepingCursor(m_text2E, m_panel.text2E);
    m_txtDossier->setEnabled(m_panel.txtDossierEnabled);
    m_txtBref->setEnabled(m_panel.txtBrefEnabled);
    // An empty style sheet takes the red away again. Both amounts share one colour.
    const QString colour = m_panel.amountsRed ? QStringLiteral("color: red;") : QString();
    m_text2->setStyleSheet(colour);
    m_text2E->setStyleSheet(colour);
    m_labCptFrs->setText(m_panel.labCptFrs);
    m_labCptEur->setText(m_panel.labCptEur);
    // The caption beside each amount names only its currency; the line above says what it is.
    m_text2->setAccessibleName(QStringLiteral("Montant initial en ") + m_panel.labCptFrs.trimmed());
    m_text2E->setAccessibleName(QStringLiteral("Montant initial en ") +
                                m_panel.labCptEur.trimmed());
    // Comes after the fields are filled, so the panel never appears with the previous values.
    setShown(m_panel.visible);
    // An early return added above would leave the flag raised, and the list would stop reporting
    // selections.
    m_rendering = false;
}
