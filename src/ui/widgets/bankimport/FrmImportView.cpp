/*
 * Shows a bank statement before it is imported: the rows in a table with a tick for each, the
 * choice of CSV columns and of date order, and a summary. FrmImport holds all the state. The
 * user's choices go to it, and its changed signal brings render(), which refreshes the widgets,
 * the table through ImportRowsModel, and the window's visibility. The model keeps no copy of the
 * rows, so it must be reset whenever FrmImport replaces them; rowsRevision tells render() when.
 */
#include "ui/widgets/bankimport/FrmImportView.h"

#include "ui/bankimport/FrmImport.h"
#include "ui/widgets/Fonts.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

// The preview's size where the screen has room for it; the window frame's room around it.
const QSize DesignedSize(900, 560);
const QSize FrameRoom(16, 48);

// The rows of the preview, read from FrmImport as they are painted; a tick goes back to it.
class ImportRowsModel : public QAbstractTableModel
{
public:
    explicit ImportRowsModel(FrmImport &import, QObject *parent)
        : QAbstractTableModel(parent), m_import(import)
    {
    }
    // The order is that of the columns on screen and of the captions in headerData(), so a new
    // column needs an entry in both and a case in data(). Count stays last, as it gives the number
    // of columns.
    enum Column
    {
        Tick,
        Date,
        Cheque,
        Label,
        Debit,
        Credit,
        Info,
        Present,
        Count
    };
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A table has no rows beneath a cell, so a valid parent has none; columnCount() answers
        // likewise.
        return parent.isValid() ? 0 : int(m_import.rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : Count;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const names[] = {"",      "Date",   "N° Chq.", "Libellé",
                                            "Débit", "Crédit", "Infos",   ""};
        // The captions hold accented letters, hence fromUtf8. The section is not checked and must
        // be below Count.
        return QString::fromUtf8(names[section]);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is looked up unchecked in FrmImport's live list, so the view must not ask with
        // indexes from before the rows were replaced.
        const FrmImport::Row &row = m_import.rows.at(index.row());
        if (role == Qt::CheckStateRole && index.column() == Tick)
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole && (index.column() == Debit || index.column() == Credit))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const LedgerLine &f = row.fields;
        switch (index.column()) {
        case Date:
            return f.date;
        case Cheque:
            return f.cheque;
        case Label:
            return f.label;
        case Debit:
            // The parsed value decides whether the cell is blank, but the text shown is the
            // statement's own: a debit that reads as zero leaves the cell empty.
            return f.debitValue().isZero() ? QString() : f.debit;
        case Credit:
            return f.creditValue().isZero() ? QString() : f.credit;
        case Info:
            return f.info;
        // Every presence other than New gets the mark.
        case Present:
            return row.presence == StatementImport::Presence::New ? QString()
                                                                  : FrmImport::presentMark();
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == Tick)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != Tick)
            return false;
        // No dataChanged is sent from here; the cell is refreshed by ticksChanged() when
        // FrmImport's changed signal brings render().
        m_import.setTicked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    // Nothing stands between the two calls because the rows live in FrmImport and have already
    // changed; the pair makes the view drop its old indexes and read the rows anew.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void ticksChanged()
    {
        // An empty table has no last row to name: the range would end at row -1.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, Tick), index(rowCount() - 1, Tick), {Qt::CheckStateRole});
    }

private:
    FrmImport &m_import;
};

namespace {

struct ColumnChoice
{
    FrmImport::Column column;
    const char *caption;
    const char *name;
};
// The order fixes each box's place in the grid and its index in m_columns; renderCsvChoices()
// relies on m_columns[k] belonging to Choices[k]. Each caption ends in a space and a colon, which
// buildCsvChoices() cuts off for the screen reader.
const ColumnChoice Choices[] = {
    {FrmImport::Column::Date, "Date :", "CboDate"},
    {FrmImport::Column::Label, "Libellé :", "CboLibelle"},
    {FrmImport::Column::Amount, "Montant :", "CboMontant"},
    {FrmImport::Column::Debit, "Débit :", "CboDebit"},
    {FrmImport::Column::Credit, "Crédit :", "CboCredit"},
    {FrmImport::Column::Cheque, "N° Chq. :", "CboCheque"},
    {FrmImport::Column::Memo, "Infos :", "CboInfos"},
    {FrmImport::Column::Category, "Catégorie :", "CboCategorie"},
};

// The first entry of every column box, standing for column -1.
QString noColumn()
{
    return QStringLiteral("(aucune)");
}

} // namespace

// Qt::Window makes this a separate window although it has a parent; with WindowModal it blocks the
// main window while it is open.
FrmImportView::FrmImportView(FrmImport &import, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_import(import)
{
    setObjectName(QStringLiteral("FrmImport"));
    setWindowTitle(FrmImport::windowCaption());
    setWindowModality(Qt::WindowModal);
    setFont(Fonts::interface());
    auto *layout = new QVBoxLayout(this);
    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("LabFichier"));
    layout->addWidget(m_caption);
    m_csv = buildCsvChoices();
    layout->addWidget(m_csv);
    auto *orderRow = new QHBoxLayout;
    m_orderLabel = new QLabel(QStringLiteral("Ordre des dates :"));
    m_order = new QComboBox;
    m_order->setObjectName(QStringLiteral("CboOrdreDates"));
    m_order->addItems({QStringLiteral("jour/mois/année"), QStringLiteral("mois/jour/année")});
    m_orderLabel->setBuddy(m_order);
    m_order->setAccessibleName(QStringLiteral("Ordre des dates"));
    orderRow->addWidget(m_orderLabel);
    orderRow->addWidget(m_order);
    orderRow->addStretch(1);
    layout->addLayout(orderRow);
    // activated comes from the user's choice alone, so render() can set the index without calling
    // back into FrmImport.
    connect(m_order, &QComboBox::activated, this, [this](int index) {
        m_import.setDateOrder(index == 1 ? StatementText::DateOrder::MonthFirst
                                         : StatementText::DateOrder::DayFirst);
    });

    m_model = new ImportRowsModel(m_import, this);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("LstOperations"));
    m_table->setAccessibleName(QStringLiteral("Opérations du relevé"));
    m_table->setModel(m_model);
    m_table->setFont(Fonts::sheet());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    // The row height is measured from the table's font, so it has to come after setFont().
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("LabResume"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_importer = new QPushButton(QStringLiteral("Importer"));
    m_importer->setObjectName(QStringLiteral("CmdImporter"));
    m_importer->setAccessibleName(QStringLiteral("Importer"));
    // Outside a QDialog this affects only how the button looks; keyPressEvent() makes Enter work.
    m_importer->setDefault(true);
    auto *annuler = new QPushButton(QStringLiteral("Annuler"));
    annuler->setObjectName(QStringLiteral("CmdAnnuler"));
    annuler->setAccessibleName(QStringLiteral("Annuler"));
    buttons->addWidget(m_importer);
    buttons->addWidget(annuler);
    layout->addLayout(buttons);
    connect(m_importer, &QPushButton::clicked, this, [this] { m_import.importer(); });
    connect(annuler, &QPushButton::clicked, this, [this] { m_import.annuler(); });

    connect(&m_import, &FrmImport::changed, this, &FrmImportView::render);
    resize(DesignedSize);
    render();
}

QGroupBox *FrmImportView::buildCsvChoices()
{
    auto *box = new QGroupBox(QStringLiteral("Colonnes du fichier CSV"));
    box->setObjectName(QStringLiteral("FraColonnes"));
    auto *grid = new QGridLayout(box);
    auto *sepLabel = new QLabel(QStringLiteral("Séparateur :"));
    m_separator = new QComboBox;
    m_separator->setObjectName(QStringLiteral("CboSeparateur"));
    m_separator->setAccessibleName(QStringLiteral("Séparateur"));
    m_separator->addItems({QStringLiteral(";"), QStringLiteral(","), QStringLiteral("Tabulation")});
    sepLabel->setBuddy(m_separator);
    grid->addWidget(sepLabel, 0, 0);
    grid->addWidget(m_separator, 0, 1);
    connect(m_separator, &QComboBox::activated, this, [this](int index) {
        // The inverse of the mapping in renderCsvChoices(): the positions here must match the
        // items added above.
        if (!m_rendering)
            m_import.setSeparator(index == 0 ? u';' : index == 1 ? u',' : u'\t');
    });
    // Place 0 is taken by the separator. Four pairs of label and box go in a row: "Montant" at 3
    // lands in row 0, columns 6 and 7, "Débit" at 4 in row 1, columns 0 and 1, and "Catégorie" at
    // 8 in row 2.
    int at = 1;
    for (const ColumnChoice &c : Choices) {
        auto *label = new QLabel(QString::fromUtf8(c.caption));
        auto *combo = new QComboBox;
        combo->setObjectName(QString::fromLatin1(c.name));
        combo->setAccessibleName(QString::fromUtf8(c.caption).chopped(2));
        label->setBuddy(combo);
        grid->addWidget(label, at / 4 * 1, (at % 4) * 2);
        grid->addWidget(combo, at / 4 * 1, (at % 4) * 2 + 1);
        ++at;
        const FrmImport::Column column = c.column;
        connect(combo, &QComboBox::activated, this, [this, column](int index) {
            // Entry 0 is "(aucune)", so the entries run one ahead of the file's columns: entry 3
            // is column 2, and entry 0 gives -1.
            if (!m_rendering)
                m_import.setColumn(column, index - 1);
        });
        m_columns.append(combo);
    }
    return box;
}

void FrmImportView::renderCsvChoices()
{
    const bool csv = m_import.format == FrmImport::Format::Csv;
    m_csv->setVisible(csv);
    if (!csv)
        return;
    const QChar sep = m_import.csvLayout.separator;
    // Whatever is neither a semicolon nor a comma is shown as "Tabulation".
    m_separator->setCurrentIndex(sep == u';' ? 0 : sep == u',' ? 1 : 2);
    QStringList names = {noColumn()};
    // The number tells apart columns with the same or an empty heading, as in "1. Date".
    for (qsizetype k = 0; k < m_import.csvHeader.size(); ++k)
        names.append(QStringLiteral("%1. %2").arg(k + 1).arg(m_import.csvHeader.at(k)));
    for (qsizetype k = 0; k < m_columns.size(); ++k) {
        QComboBox *combo = m_columns.at(k);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // The boxes are refilled only when the headings differ, not at every tick or choice.
        if (items != names) {
            combo->clear();
            combo->addItems(names);
        }
        const int column = m_import.column(Choices[k].column);
        // A column the file does not have falls back to "(aucune)": three headings make four
        // entries, so column 2 selects entry 3, while column 5 would need entry 6 and selects 0.
        // Column -1 gives 0 as well.
        combo->setCurrentIndex(column + 1 < combo->count() ? column + 1 : 0);
    }
}

void FrmImportView::render()
{
    m_rendering = true;
    m_caption->setText(QStringLiteral("Relevé : ") + m_import.fileName);
    renderCsvChoices();
    m_orderLabel->setVisible(m_import.dateOrderAsked);
    m_order->setVisible(m_import.dateOrderAsked);
    m_order->setCurrentIndex(m_import.dateOrder == StatementText::DateOrder::MonthFirst ? 1 : 0);
    // A reset loses the selection and measures every column again, so it is kept for new rows;
    // otherwise only the ticks are redrawn.
    if (m_revision != m_import.rowsRevision) {
        m_revision = m_import.rowsRevision;
        m_model->reset();
        m_table->resizeColumnsToContents();
    } else {
        m_model->ticksChanged();
    }
    m_summary->setText(m_import.summary());
    m_summary->setStyleSheet(m_import.readError.isEmpty() ? QString()
                                                          : QStringLiteral("color: red;"));
    m_importer->setEnabled(m_import.canImport());
    if (m_import.visible && !isVisible()) {
        // Over the middle of the main window, where the user's eyes are.
        // At its designed size where the screen has room, else within the screen: at 800 x 600
        // the designed width would put "Importer" out of reach.
        if (const QWidget *main = parentWidget()) {
            const QRect area = main->screen()->availableGeometry();
            // The frame's room is taken off before the size is capped: an area of 800 x 600 leaves
            // 784 x 552, which cuts down 900 x 560.
            resize(DesignedSize.expandedTo(minimumSizeHint()).boundedTo(area.size() - FrameRoom));
            // Takes in the frame's room, so the title bar and borders are kept on the screen too.
            QRect placed(QPoint(), size() + FrameRoom);
            placed.moveCenter(main->frameGeometry().center());
            // QRect's right() is the last pixel inside, hence the + 1. On an area 1920 wide
            // starting at 0, a window 916 wide with its frame may start at 1004 at the furthest,
            // even if the main window's middle would put it at 1343.
            placed.moveLeft(qBound(area.left(), placed.left(), area.right() + 1 - placed.width()));
            placed.moveTop(qBound(area.top(), placed.top(), area.bottom() + 1 - placed.height()));
            move(placed.topLeft());
        }
        show();
        raise();
        activateWindow();
        m_table->setFocus(Qt::OtherFocusReason);
    } else if (!m_import.visible && isVisible()) {
        hide();
    }
    m_rendering = false;
}

void FrmImportView::closeEvent(QCloseEvent *event)
{
    // Closing counts as "Annuler", but only while FrmImport still has the window visible.
    if (m_import.visible)
        m_import.annuler();
    event->accept();
}

// This is a plain QWidget, which gives Escape and Enter no meaning of its own as a QDialog would.
// When nothing can be imported, Enter goes on to the base class and has no effect here.
void FrmImportView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_import.annuler();
        return;
    }
    // "Importer" is the window's default: Enter anywhere in it but on a button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_import.canImport()) {
        m_import.importer();
        return;
    }
    QWidget::keyPressEvent(event);
}
