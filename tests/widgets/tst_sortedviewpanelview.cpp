#include "listings/PrintedListings.h"
#include "support/EntryFixture.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/services/PrintLayout.h"
#include "ui/widgets/services/QtPrinter.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList sheetOf(int lines)
{
    SheetBuilder b;
    for (int i = 0; i < lines; ++i)
        b.add(QStringLiteral("%1/01/2024").arg(i % 28 + 1, 2, 10, QChar(u'0')), "1", "0",
              i % 2 ? QStringLiteral("Loyer") : QStringLiteral("Essai"));
    return b.lines;
}

PrintedDocument accountListing(int lines)
{
    RecordingPrinter recorder;
    PrintedListings::account(recorder, Sheet::fromLines(sheetOf(lines)), "C.Agricole", "-74.00",
                             QDate(2026, 1, 5));
    return recorder.documents.at(0);
}

} // namespace

// The sorted-view panel on screen, and the printed pages as they land on A4 sheets.
class TestSortedViewPanelView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelShowsTheViewAndOpensALine()
    {
        EntryFixture f(sheetOf(4));
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame12"));
        auto *list6 = panel->findChild<QListView *>(QStringLiteral("List6"));
        auto *combo4 = panel->findChild<QComboBox *>(QStringLiteral("Combo4"));
        f.run("MnuEnCours");
        QVERIFY(panel->isVisible() && !combo4->isVisible());
        QCOMPARE(list6->model()->rowCount(), f.gene->frame12.list6.size());
        QCOMPARE(list6->font().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(list6->font().pointSizeF(), 8.25);

        const int row = int(f.gene->frame12.list6.rowOf(3));
        const QRect at = list6->visualRect(list6->model()->index(row, 0));
        QTest::mouseClick(list6->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list6->viewport(), Qt::LeftButton, {}, at.center());
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.entry().pickedRow(), 3);
        QCOMPARE(f.gene->selectedLine, 3);

        f.run("MnuParLibelles");
        QVERIFY(combo4->isVisible());
        QCOMPARE(combo4->currentIndex(), -1);
        Q_EMIT combo4->activated(combo4->findText(QStringLiteral("Loyer")));
        QCOMPARE(list6->model()->rowCount(), 8);
        panel->findChild<QPushButton *>(QStringLiteral("CmdFermer"))->click();
        QVERIFY(!panel->isVisible());
    }

    void pagesOfAListingStayOnTheirA4Sheets()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QtPrinter::preparePage(printer);
        const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
        const QList<PrintLayout::Sheet> sheets =
            PrintLayout::layOut(accountListing(74), printer, area);
        QCOMPARE(sheets.size(), 2);
        // The 73 lines of a page need a little more than a sheet: drawn a little smaller,
        // the same on both sheets.
        QVERIFY(sheets[0].scale < 1 && sheets[0].scale >= PrintLayout::MinimumScale);
        QCOMPARE(sheets[1].scale, sheets[0].scale);
        for (const PrintLayout::Sheet &sheet : sheets) {
            for (const PrintLayout::PlacedText &t : sheet.texts) {
                const double right =
                    t.baseline.x() + QFontMetricsF(t.font, &printer).horizontalAdvance(t.text);
                QVERIFY(t.baseline.x() >= 0 && right * sheet.scale <= area.width());
                QVERIFY(t.baseline.y() * sheet.scale <= area.height());
            }
        }
        // Columns are character widths of the fixed-pitch font: "Solde" over the balances.
        const PrintLayout::Sheet &first = sheets[0];
        const auto solde = std::find_if(first.texts.begin(), first.texts.end(),
                                        [](const auto &t) { return t.text == u"Solde"; });
        QVERIFY(solde != first.texts.end());
        const double advance = QFontMetricsF(solde->font, &printer).horizontalAdvance(u'0');
        QCOMPARE(qRound(solde->baseline.x() / advance), 80);
        QCOMPARE(sheets[1].texts.last().colour, Printer::Red);
        QVERIFY(sheets[1].texts.last().font.bold());
    }

    void pdfOfTheListingHasItsPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.pdf"));
        QVERIFY(QtPrinter::writePdf(accountListing(74), path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(pdf.readAll());
        QCOMPARE(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
        QVERIFY(!QtPrinter::writePdf(accountListing(1), dir.filePath("absent/listing.pdf")));
    }
};

QTEST_MAIN(TestSortedViewPanelView)
#include "tst_sortedviewpanelview.moc"
