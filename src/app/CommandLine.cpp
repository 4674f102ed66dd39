#include "CommandLine.h"

#include <QCommandLineParser>

namespace CommandLine {

namespace {

QCommandLineOption appDirOption()
{
    return {QStringLiteral("appdir"), QStringLiteral("dossier de données"),
            QStringLiteral("DOSSIER")};
}

Request refused(const QString &why)
{
    return {Request::Action::Refused, {}, why + u'\n' + usage()};
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "Usage : tirelyx [options]\n"
        "Tient vos comptes bancaires : une feuille de compte par compte et par dossier.\n"
        "\n"
        "Options :\n"
        "  --appdir DOSSIER  les données dans ce dossier (par défaut "
        "~/.local/share/Tirelyx)\n"
        "  -h, --help        affiche cette aide\n"
        "  -v, --version     affiche la version\n");
}

QString versionText()
{
    return QStringLiteral("tirelyx 1.04\n");
}

Request parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption appDir = appDirOption();
    parser.addOptions({help, version, appDir});
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("tirelyx")} : arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString &name = unknown.first();
            return refused(QStringLiteral("Option inconnue : ") +
                           (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        }
        return refused(QStringLiteral("L'option --appdir attend un dossier."));
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("Argument inattendu : ") +
                       parser.positionalArguments().first());
    if (parser.isSet(help))
        return {Request::Action::Help, {}, usage()};
    if (parser.isSet(version))
        return {Request::Action::Version, {}, versionText()};
    Request run;
    if (parser.isSet(appDir)) {
        run.appDir = parser.value(appDir);
        if (run.appDir.isEmpty())
            return refused(QStringLiteral("L'option --appdir attend un dossier."));
    }
    return run;
}

bool displayAvailable(const QString &platform, const QString &x11Display,
                      const QString &waylandDisplay)
{
    if (!platform.isEmpty() && !platform.startsWith(u"xcb") && !platform.startsWith(u"wayland"))
        return true; // offscreen, vnc, eglfs … need no display of the desktop's
    return !x11Display.isEmpty() || !waylandDisplay.isEmpty();
}

QString noDisplayText()
{
    return QStringLiteral("Tirelyx ne trouve aucun écran : ni DISPLAY ni WAYLAND_DISPLAY n'est "
                          "défini.\nLancez-le depuis une session graphique.\n");
}

} // namespace CommandLine
