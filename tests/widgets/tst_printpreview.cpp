/*
 * Runs sample printouts through the program's printer classes and checks the record, the layout,
 * the PDF files and the preview made from them. A sample is a function that draws on any Printer,
 * so one listing can be sent to the compact recorder, to a plain recorder or to the Qt printer
 * itself. Most tests first turn it into a PrintRecord, then hand that record to the pagination,
 * the PDF writer, a QPrinter or a preview window. Listings are sized around 73 lines a sheet: 74
 * lines give two sheets, 292 give four. Files go to temporary folders, and progress callbacks
 * double as the means to stop a printout.
 */
#include "app/Options.h"
#include "core/AppDir.h"
#include "core/RecordingPrinter.h"
#include "listings/PrintedListings.h"
#include "support/EntryFixture.h"
#include "ui/widgets/services/PreviewPages.h"
#include "ui/widgets/services/PrintLayout.h"
#include "ui/widgets/services/PrintPreview.h"
#include "ui/widgets/services/QtPrinter.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using Printout = std::function<void(Printer &)>;

QStringList sheetOf(int lines)
{
    SheetBuilder b;
    for (int i = 0; i < lines; ++i)
        b.add(QStringLiteral("%1/01/2024").arg(i % 28 + 1, 2, 10, QChar(u'0')), "1", "0",
              i % 2 ? QStringLiteral("Loyer") : QStringLiteral("Électricité"));
    return b.lines;
}

Printout accountListing(int lines)
{
    // The count is captured by value because the function outlives this call: it is stored in test
    // data rows and run later, sometimes more than once.
    return [lines](Printer &p) {
        PrintedListings::account(p, sheetOf(lines), "C.Agricole", "-74.00", QDate(2026, 1, 5));
    };
}

// Runs the printout into a recorder of its own and moves the first document out, so the caller
// owns the record after the recorder is gone. A printout that produces no document has nothing at
// index 0, and one that produces several would lose the others here.
std::unique_ptr<PrintRecord> recorded(const Printout &print)
{
    PrintRecorder recorder;
    print(recorder);
    return std::move(recorder.documents.at(0));
}

// Hidden files are listed too, so that a temporary file left behind under a dotted name makes the
// comparison fail instead of passing unseen.
QStringList pdfFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// The printer of the program: the record it keeps, the sheets it lays out, the PDF it writes
// and the preview that shows a long printout at once.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is a printout, not its expected result: the test finds what to expect by running
    // the same function into the plain recorder. A new case therefore needs only a function that
    // ends its document.
    void recordKeepsWhatWasPrinted_data()
    {
        QTest::addColumn<Printout>("print");
        QTest::newRow("account listing over two pages") << accountListing(74);
        // Text comes before and after the change of origin, font and colour on the same page, so
        // both recorders must agree on what belongs to the page and what to the line. The euro
        // sign, the dash and the Œ lie outside Latin-1, so a record keeping one byte per character
        // would lose them. The second page holds nothing but a null string.
        QTest::newRow("origins, fonts, colours, text beyond Latin-1") << Printout([](Printer &p) {
            p.print(QStringLiteral("avant l'origine"));
            p.setScaleOrigin(-500, -300);
            p.setFont({QStringLiteral("Courier new"), 10, true, true});
            p.setColour(Printer::Red);
            p.printLine({{1, QStringLiteral("Dépense")}, {30, QStringLiteral("12,50 € – Œuvre")}});
            p.emptyLine();
            p.endPage();
            p.setColour(Printer::Black);
            p.print(QString(), 5);
            p.endDocument();
        });
        // Pages without a line still count as pages: the first line number of each equals that of
        // the page after it.
        QTest::newRow("blank sheets") << Printout([](Printer &p) {
            p.endPage();
            p.endPage();
            p.endDocument();
        });
        // Ends the document at once, so the record must exist and agree with the plain one on the
        // number of pages even when nothing was drawn.
        QTest::newRow("nothing printed") << Printout([](Printer &p) { p.endDocument(); });
    }

    // The compact record holds the very pages the plain recording holds.
    void recordKeepsWhatWasPrinted()
    {
        // The printout is run once for each recorder, so it must draw the same thing each time and
        // keep no state between calls.
        QFETCH(Printout, print);
        RecordingPrinter plain;
        print(plain);
        const PrintedDocument &expected = plain.documents.at(0);
        const std::unique_ptr<PrintRecord> record = recorded(print);
        QCOMPARE(record->pageCount(), expected.pages.size());
        for (int p = 0; p < record->pageCount(); ++p) {
            const PrintedPage &page = expected.pages[p];
            QCOMPARE(record->originLeft(p), page.originLeft);
            QCOMPARE(record->originTop(p), page.originTop);
            // Lines are numbered through the whole record, not page by page, and a page's size is
            // the distance to the next page's first line. For the last page this asks for
            // firstLine(pageCount()), so the record has to answer one place past its last page.
            QCOMPARE(record->firstLine(p + 1) - record->firstLine(p), page.lines.size());
            for (qsizetype l = 0; l < page.lines.size(); ++l) {
                const qsizetype at = record->firstLine(p) + l;
                const PrintedLine &line = page.lines[l];
                QCOMPARE(record->styleOf(at).font, line.font);
                QCOMPARE(record->styleOf(at).colour, line.colour);
                QCOMPARE(record->itemCount(at), line.items.size());
                for (int i = 0; i < record->itemCount(at); ++i) {
                    QCOMPARE(record->column(at, i), line.items[i].column);
                    QCOMPARE(record->text(at, i), line.items[i].text);
                    // The length is counted as QString counts it, in UTF-16 units, whatever form
                    // the record keeps the characters in.
                    QCOMPARE(record->length(at, i), line.items[i].text.size());
                }
            }
        }
    }

    // A sheet's line costs its characters and a few bytes beside: a long listing's record
    // stays a small part of the preview's memory.
    void recordOfALongListingIsCompact()
    {
        const int lines = 20000;
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(lines));
        // Integer division rounded up: (20000 + 72) / 73 gives 274, since 273 full pages hold
        // 19929 lines and the remaining 71 need one more.
        QCOMPARE(record->pageCount(), (lines + 72) / 73);
        // The ceiling is 140 bytes a line, 2,800,000 for the whole listing. The size reached is
        // shown on failure, to tell a small overrun from a change of scale.
        QVERIFY2(record->bytes() < lines * 140, qPrintable(QString::number(record->bytes())));
        // Styles are shared between lines: the count stays at five for 20000 lines, where one
        // style kept per line would make it grow with the listing.
        QCOMPARE(record->styles().size(), 5);
    }

    void pagesOfAListingStayOnTheirA4Sheets()
    {
        // The PDF device writes to memory: it is there for its page and its font metrics, and no
        // file is made.
        QBuffer nowhere;
        QPdfWriter device(&nowhere);
        // The resolution here and the one given to paintRectPixels must be the same, or the area
        // and the text positions would be in different units. The page is prepared before its area
        // is read, because the layout decides that area.
        device.setResolution(1200);
        QtPrinter::preparePage(device);
        const QSizeF area = device.pageLayout().paintRectPixels(1200).size();
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(74));
        const PrintLayout::Pagination pagination(*record, device, area);
        QCOMPARE(pagination.sheetCount(), 2);
        // The 73 lines of a page need a little more than a sheet: drawn a little smaller,
        // the same on both sheets.
        QVERIFY(pagination.scale() < 1 && pagination.scale() >= PrintLayout::MinimumScale);
        const QList<PrintLayout::Sheet> sheets{pagination.sheet(0), pagination.sheet(1)};
        QCOMPARE(sheets[1].scale, sheets[0].scale);
        for (const PrintLayout::Sheet &sheet : sheets) {
            for (const PrintLayout::PlacedText &t : sheet.texts) {
                // Positions and font metrics are in units before scaling, so the right edge and
                // the baseline are multiplied by the sheet's scale before they are compared with
                // the paper. The width is measured on the same device, as metrics for the screen
                // could differ.
                const double right =
                    t.baseline.x() + QFontMetricsF(t.font, &device).horizontalAdvance(t.text);
                QVERIFY(t.baseline.x() >= 0 && right * sheet.scale <= area.width());
                QVERIFY(t.baseline.y() * sheet.scale <= area.height());
            }
        }
        // Columns are character widths of the fixed-pitch font: "Solde" over the balances.
        const PrintLayout::Sheet &first = sheets[0];
        const auto solde = std::find_if(first.texts.begin(), first.texts.end(),
                                        [](const auto &t) { return t.text == u"Solde"; });
        QVERIFY(solde != first.texts.end());
        // The header's position divided by the width of one digit gives its column, 80. Rounding
        // absorbs the fractions of font metrics; a proportional font or a lost column would land
        // elsewhere.
        const double advance = QFontMetricsF(solde->font, &device).horizontalAdvance(u'0');
        QCOMPARE(qRound(solde->baseline.x() / advance), 80);
        // The last text of the listing is red and bold, which shows that colour and font pass from
        // the record through the layout to the second sheet.
        QCOMPARE(sheets[1].texts.last().colour, Printer::Red);
        QVERIFY(sheets[1].texts.last().font.bold());
    }

    void pdfOfTheListingHasItsPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.pdf"));
        QList<int> told;
        // The callback's answer decides whether writing goes on. Returning total == 2 makes a
        // wrong total stop the PDF, so the outcome Done vouches for the total as well, while the
        // list checks that each sheet is reported once and in order.
        const auto outcome =
            QtPrinter::writePdf(*recorded(accountListing(74)), path, [&](int done, int total) {
                told.append(done);
                return total == 2;
            });
        QCOMPARE(outcome, QtPrinter::Outcome::Done);
        QCOMPARE(told, QList<int>({1, 2}));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so binary streams in the PDF do not disturb
        // the search.
        const QString bytes = QString::fromLatin1(pdf.readAll());
        // Counts page objects. The [^s] leaves out the /Pages node that groups them, which would
        // otherwise add to the count.
        QCOMPARE(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
        QCOMPARE(pdfFiles(dir.path()), QStringList{QStringLiteral("listing.pdf")});
        // The folder "absent" does not exist, so the file cannot be created: this must come back
        // as Failed, distinct from Cancelled.
        QCOMPARE(QtPrinter::writePdf(*recorded(accountListing(1)), dir.filePath("absent/l.pdf")),
                 QtPrinter::Outcome::Failed);
    }

    // The sheets chosen in the print dialog, not the whole printout.
    void printerPrintsTheRangeChosen()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
        QtPrinter::preparePage(printer);
        printer.setPrintRange(QPrinter::PageRange);
        // Sheets are counted from 1 here and both ends are included, so 2 to 3 means two sheets
        // out of the four that 292 lines fill.
        printer.setFromTo(2, 3);
        QList<int> told;
        QCOMPARE(QtPrinter::render(*recorded(accountListing(73 * 4)), printer,
                                   [&](int done, int total) {
                                       // Packs both numbers into one: 21 is the first of two
                                       // sheets, 22 the second. A total that counted the whole
                                       // printout would give 41 and 42.
                                       told.append(total * 10 + done);
                                       return true;
                                   }),
                 QtPrinter::Outcome::Done);
        QCOMPARE(told, QList<int>({21, 22}));
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(pdf.readAll());
        QCOMPARE(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    }

    // Stopped halfway, the PDF leaves no file of its own, and the one it was to replace stays
    // as it was.
    void pdfStoppedHalfwayLeavesNoFile()
    {
        QTemporaryDir dir;
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(73 * 4));
        // Says no once the second of four sheets is reported, so the stop falls when part of the
        // PDF has already been produced.
        const auto stopAtTwo = [](int done, int) { return done < 2; };
        const QString fresh = dir.filePath(QStringLiteral("nouveau.pdf"));
        QCOMPARE(QtPrinter::writePdf(*record, fresh, stopAtTwo), QtPrinter::Outcome::Cancelled);
        QVERIFY(pdfFiles(dir.path()).isEmpty());

        const QString kept = dir.filePath(QStringLiteral("ancien.pdf"));
        QFile old(kept);
        // The old file needs real content, and must be closed before the PDF is written over its
        // path, so that its bytes are on disk to be compared afterwards.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("%PDF ancien") > 0);
        old.close();
        QCOMPARE(QtPrinter::writePdf(*record, kept, stopAtTwo), QtPrinter::Outcome::Cancelled);
        QCOMPARE(pdfFiles(dir.path()), QStringList{QStringLiteral("ancien.pdf")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("%PDF ancien"));
    }

    // A printout of hundreds of sheets: the first one is drawn at once and alone, and any
    // other when it is brought into view.
    void previewDrawsOnlyTheSheetsInView()
    {
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(73 * 300));
        // A preview accepts a null pointer for the options; only the test of the remembered PDF
        // folder gives it real ones.
        PrintPreview preview(*record, nullptr);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        PreviewPages *pages = preview.pages();
        // Sheets are drawn from the event loop after the window appears, hence the wait. Two are
        // tolerated, as the top of the next sheet may show below the first.
        QTRY_VERIFY(!pages->sheetsDrawn().isEmpty());
        QCOMPARE(pages->sheetCount(), 300);
        QCOMPARE(pages->sheetsDrawn().first(), 0);
        QVERIFY(pages->sheetsDrawn().size() <= 2);
        QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("PageCount"))->text(),
                 QStringLiteral("sur 300"));

        auto *number = preview.findChild<QSpinBox *>(QStringLiteral("PageNumber"));
        // The box counts from 1 and the sheets from 0, so 300 leads to sheet 299. Sheet 0 must
        // then be gone from sheetsDrawn(): the list tells what is held now, not what was ever
        // drawn, which keeps memory bounded on long printouts.
        number->setValue(300);
        QTRY_VERIFY(pages->sheetsDrawn().contains(299));
        QVERIFY(!pages->sheetsDrawn().contains(0));
        QCOMPARE(pages->currentSheet(), 299);

        // The link works both ways: the number moves the pages above, and here keys pressed in the
        // pages move the number.
        QTest::keyClick(pages, Qt::Key_Home);
        QTRY_COMPARE(number->value(), 1);
        QTest::keyClick(pages, Qt::Key_End);
        QTRY_COMPARE(number->value(), 300);

        // Zoomed in, the sheet in view stays in view; "Pleine largeur" fits it again.
        auto *fitWidth = preview.findChild<QToolButton *>(QStringLiteral("FitWidth"));
        QVERIFY(fitWidth->isChecked());
        // The zoom that fits the width is kept as the reference: zooming in must exceed it and
        // release the button, fitting again must bring it back, and fitting a whole page must go
        // below it.
        const double fitted = pages->zoom();
        preview.findChild<QToolButton *>(QStringLiteral("ZoomIn"))->click();
        QVERIFY(pages->zoom() > fitted && !fitWidth->isChecked());
        QCOMPARE(pages->currentSheet(), 299);
        fitWidth->click();
        QCOMPARE(pages->zoom(), fitted);
        preview.findChild<QToolButton *>(QStringLiteral("FitPage"))->click();
        QVERIFY(pages->zoom() < fitted);
    }

    // What a screen reader says of each control of the preview: a name for each.
    void previewControlsHaveNames()
    {
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(1));
        PrintPreview preview(*record, nullptr);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QStringList unnamed;
        for (QWidget *w : preview.findChildren<QWidget *>()) {
            // Controls that Tab does not reach are left out, and so are those with a focus proxy,
            // since the focus goes to another widget that is checked in its turn.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            // A control with no accessible interface counts as unnamed, and so does a name made of
            // spaces. Offenders are gathered as class#objectName, so one run lists them all.
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(QString::fromLatin1(w->metaObject()->className()) + u'#' +
                               w->objectName());
        }
        QCOMPARE(unnamed, QStringList());
    }

    // The preview comes once the gesture that printed is over, over the window printed from
    // (which comes back in front when it closes), and one printout after the other when a
    // gesture prints two.
    void previewComesAfterThePrintout()
    {
        QWidget main;
        QWidget printedFrom;
        // The printer is given the main window, yet the preview is expected over the other one:
        // the active window at the time of printing decides, so it must be active before anything
        // is printed.
        QtPrinter printer(&main);
        main.show();
        printedFrom.show();
        QApplication::setActiveWindow(&printedFrom);
        QVERIFY(QTest::qWaitForWindowActive(&printedFrom));
        QStringList seen;
        QTimer closer;
        closer.setInterval(20);
        // The preview is modal, so it is closed from a timer, which fires in whatever event loop
        // is running. Modal widgets other than the preview are left alone.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!preview || preview->objectName() != u"PrintPreview")
                return;
            seen.append(preview->findChild<QLabel *>(QStringLiteral("PageCount"))->text());
            QCOMPARE(preview->parentWidget(), &printedFrom);
            preview->reject();
        });
        closer.start();
        accountListing(1)(printer);
        accountListing(74)(printer);
        // Both printouts have returned and no preview has been seen, because none may open while
        // the calling code is still running. Only the wait below lets events through, and the two
        // then come in printing order.
        QVERIFY(seen.isEmpty());
        QTRY_COMPARE(seen, QStringList({QStringLiteral("sur 1"), QStringLiteral("sur 2")}));
    }

    void pdfDialogStartFolder_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the folder used last") << true << true << "dernier";
        QTest::newRow("the user's documents") << false << true << "Documents";
        // An empty name stands for the home folder itself, whose path is not known until the test
        // makes it.
        QTest::newRow("home, without documents") << false << false << "";
    }

    void pdfDialogStartFolder()
    {
        QFETCH(bool, remembered);
        QFETCH(bool, documents);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QDir h(home.path());
        if (remembered)
            QVERIFY(h.mkdir(QStringLiteral("dernier")));
        if (documents)
            QVERIFY(h.mkdir(QStringLiteral("Documents")));
        // A folder remembered that is gone since, or documents that are not there, are passed by.
        QCOMPARE(QtPrinter::startFolder(h.filePath(QStringLiteral("dernier")),
                                        h.filePath(QStringLiteral("Documents")), home.path()),
                 expected.isEmpty() ? home.path() : h.filePath(expected));
    }

    // "Enregistrer en PDF…" offers a name among the user's files, not in the data folder that is
    // the program's current one, and next time where the last PDF went.
    void pdfIsOfferedAtHomeThenWhereTheLastPdfWent()
    {
        // The program's current folder and HOME are both moved to temporary places, so a name
        // offered relative to the current folder would show up as one inside the data folder. The
        // home made here has no Documents, which leaves home itself as the first offer.
        QTemporaryDir home;
        QTemporaryDir data;
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        const QString current = QDir::currentPath();
        QDir::setCurrent(data.path());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Banque")));
        const QStringList chosen{home.filePath(QStringLiteral("Banque/Listing mars.pdf")),
                                 home.filePath(QStringLiteral("Banque/Listing avril.pdf"))};
        Options options{AppDir(data.path())};
        const std::unique_ptr<PrintRecord> record = recorded(accountListing(74));
        QStringList offered;
        // Each pass builds a new preview over the same options, so the folder can reach the second
        // one only through them. The chooser stands in for the file dialog and notes the path it
        // was offered.
        for (int i = 0; i < 2; ++i) {
            PrintPreview preview(*record, &options);
            preview.setFileChooser([&](const QString &path) {
                offered.append(path);
                return chosen.value(i);
            });
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            preview.findChild<QPushButton *>(QStringLiteral("CmdPdf"))->click();
            QVERIFY(!preview.isVisible());
        }
        // Put back before the results are compared: a failing QCOMPARE returns at once, and the
        // tests after it would run with the wrong folder and HOME.
        QDir::setCurrent(current);
        qputenv("HOME", realHome);
        // Only the folder is remembered: the second offer is Listing.pdf in Banque, not the
        // "Listing mars.pdf" chosen the first time.
        QCOMPARE(offered, QStringList({home.filePath(QStringLiteral("Listing.pdf")),
                                       home.filePath(QStringLiteral("Banque/Listing.pdf"))}));
        QVERIFY(QFileInfo(chosen[0]).size() > 0 && QFileInfo(chosen[1]).size() > 0);
        QCOMPARE(options.pdfFolder(), home.filePath(QStringLiteral("Banque")));
    }
};

// Builds the application object, then runs the test slots in the order they are declared. The moc
// file is included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
