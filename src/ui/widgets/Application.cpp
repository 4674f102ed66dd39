#include "ui/widgets/Application.h"

#include "app/Book.h"
#include "app/DataFolder.h"
#include "app/FolderOpening.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/FilePlan.h"
#include "ui/about/FrmAbout.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/BusWarmUp.h"
#include "ui/widgets/FontWarmUp.h"
#include "ui/widgets/ProgramStyle.h"
#include "ui/widgets/QtFrench.h"
#include "ui/widgets/StartTrace.h"
#include "ui/widgets/about/FrmAboutView.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/services/DesktopTools.h"
#include "ui/widgets/services/DrivesDialog.h"
#include "ui/widgets/services/HelpWindow.h"
#include "ui/widgets/services/QtPrinter.h"
#include "ui/widgets/services/QtSounds.h"
#include "ui/widgets/services/WidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <future>
#include <memory>

namespace {

int refuse(const QString &text)
{
    FontWarmUp::finish();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tirelyx"), text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
}

} // namespace

namespace Application {

namespace {

bool createAsked(const QString &path)
{
    FontWarmUp::finish();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tirelyx"),
                    DataFolder::creationQuestion(path));
    QPushButton *yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Non"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

// A folder named on the command line that is not there is made only once the user has said
// so, in a box: that one waits for the platform. Any other is opened at once, aside.
bool mustAsk(const DataFolder::Choice &choice)
{
    return choice.error.isEmpty() && choice.named && !QFileInfo::exists(choice.path);
}

// Runs `then` once, right after the first paint of the widget it watches has been shown.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *watched, std::function<void()> then) : m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, m_then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

QString interruptedGesture(const FilePlan::Recovery &recovery)
{
    return QStringLiteral("Le programme s'était arrêté au milieu d'une opération : ses fichiers "
                          "ont été remis comme ils étaient avant elle (") +
           recovery.restored.join(QStringLiteral(", ")) + QStringLiteral(").");
}

} // namespace

QIcon windowIcon()
{
    // Read as pixels rather than as an SVG: the SVG icon engine is a plug-in to load, and it
    // would draw each size again when the first window is mapped, before that window shows.
    QIcon icon;
    for (int side : {16, 32, 64, 128}) {
        QFile file(QStringLiteral(":/window-icon/%1.rgba").arg(side));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pixels = file.readAll();
        if (pixels.size() != qsizetype(side) * side * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), side, side,
                           QImage::Format_RGBA8888_Premultiplied);
        // The conversion makes an image of its own: the buffer read goes with this loop.
        icon.addPixmap(
            QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

void endWhenAsked(FrmGene &gene)
{
    // Not QApplication::quit(): that asks every window to close first and gives up at the
    // first that keeps itself open (the planned operations' close box is theirs to decide),
    // leaving the process running with its lock held. The quit sequence has already decided;
    // the event loop only has to stop. Queued, so that the gesture that asked ends first.
    QObject::connect(
        &gene, &FrmGene::quitRequested, qApp, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

int run(int argc, char **argv, const QStringList &arguments)
{
    StartTrace::mark("process");
    // The default folder's name; the application object is not needed for it.
    QCoreApplication::setApplicationName(QStringLiteral("Tirelyx"));
    const DataFolder::Choice choice = DataFolder::choose(
        arguments, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const bool ask = mustAsk(choice);
    std::future<FolderOpening::Opened> opening;
    if (choice.error.isEmpty() && !ask)
        opening = FolderOpening::openAside(choice.path);
    QApplication app(argc, argv);
    FontWarmUp::applicationMade();
    const BusWarmUp bus;
    StartTrace::mark("platform");
    installQtFrench(app);
    StartTrace::mark("translations");
    QApplication::setApplicationName(QStringLiteral("Tirelyx"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    // The window icon of every window, and the launcher's name for the desktop.
    QApplication::setWindowIcon(windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tirelyx"));
    QApplication::setQuitOnLastWindowClosed(false);
    StartTrace::mark("icon");

    if (!choice.error.isEmpty())
        return refuse(choice.error);
    if (ask && !createAsked(choice.path))
        return 0;
    const FolderOpening::Opened folder =
        opening.valid() ? opening.get() : FolderOpening::open(choice.path);
    if (!folder.error.isEmpty())
        return refuse(folder.error);
    QDir::setCurrent(folder.path);
    const FilePlan::Recovery &recovery = folder.recovery;
    StartTrace::mark("folder");
    const AppDir dir(folder.path);
    Settings settings;
    SystemClock clock;
    WidgetDialogs dialogs;
    QtSounds sounds(folder.path);
    HelpWindow help;
    DesktopTools tools;
    QtPrinter printer;
    Services services{&dialogs, &clock, &sounds, &help, &tools, &printer};
    StartTrace::mark("services");
    // Every window from here on may ask for a font (the journal's messages first).
    FontWarmUp::finish();
    StartTrace::mark("fonts");

    Book book(dir, settings);
    book.setClock(&clock);
    WidgetDrives drives(book);
    services.drives = &drives;
    Options printerOptions(book);
    printer.setOptions(&printerOptions);
    if (!recovery.error.isEmpty()) {
        book.refuseWrites(recovery.error);
        dialogs.inform(recovery.error, QStringLiteral("Journal"), Dialogs::Icon::Critical);
    } else if (recovery.found) {
        dialogs.inform(interruptedGesture(recovery), QStringLiteral("Journal"),
                       Dialogs::Icon::Exclamation);
    }
    // Before the first window: its images are read when they are first shown.
    QApplication::setStyle(new ProgramStyle);
    FrmAbout about(book, services);
    FrmAboutView aboutView(about);
    StartTrace::markFirstPaint(&aboutView, "about-shown");
    StartTrace::mark("about-view");
    FrmGene gene(book, services);
    StartTrace::mark("main-logic");
    // The main window's widgets are built once the about window is on screen (or at their
    // first use: the access code's box, the end of the wait), so that it does not wait for them.
    std::unique_ptr<FrmGeneView> builtView;
    auto geneView = [&]() -> FrmGeneView & {
        if (!builtView) {
            builtView = std::make_unique<FrmGeneView>(gene);
            dialogs.setParent(builtView.get());
            printer.setParent(builtView.get());
            drives.setParent(builtView.get());
            StartTrace::mark("main-view");
        }
        return *builtView;
    };
    AfterFirstPaint build(&aboutView, [&] {
        geneView();
        // The load opens the last account, and the opening plays a cue: the sound back end is
        // loaded now, while the about window waits, not on the way to the data.
        if (!settings.line(Settings::LastAccount).trimmed().isEmpty())
            QtSounds::loadBackEnd();
    });

    // The main window's one-shot timer runs from the start of its load.
    QTimer startTimer;
    startTimer.setSingleShot(true);
    startTimer.setInterval(200);
    QObject::connect(&startTimer, &QTimer::timeout, &gene, &FrmGene::startTimerFired);
    QObject::connect(&startTimer, &QTimer::timeout, &gene, [] { StartTrace::mark("due-check"); });
    QObject::connect(&about, &FrmAbout::mainWindowDue, &gene, [&] {
        StartTrace::mark("wait-over");
        FrmGeneView &view = geneView();
        StartTrace::markFirstPaint(view.sheetList()->viewport(), "data-shown");
        view.placeOnScreen();
        view.raise();
        view.activateWindow();
        aboutView.lower();
        startTimer.start();
        gene.load();
        StartTrace::mark("loaded");
    });
    QObject::connect(&about, &FrmAbout::closeRequested, &gene, &FrmGene::quit);
    QObject::connect(&gene, &FrmGene::aboutRequested, &about, &FrmAbout::showAgain);
    endWhenAsked(gene);

    about.setAccessCheck([&geneView] { return geneView().askAccessCode(); });
    // A wrong code or "Quitter" ends the program before its event loop has begun.
    if (!about.start())
        return 0;
    StartTrace::mark("settings");
    return QApplication::exec();
}

} // namespace Application
