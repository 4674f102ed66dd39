/*
 * Turns the arguments into one Request, and holds the rules and texts for finding a display.
 * parse() first takes Qt's own options out through the table, then gives the rest to
 * QCommandLineParser; a line it cannot accept comes back as a refusal with its reason and the
 * usage text. The platform name set aside on the way is the one displayAvailable() and
 * platformsToTry() expect. Nothing here prints, exits or reads the environment: texts are
 * returned, and the display names come in as parameters.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace CommandLine {

namespace {

QCommandLineOption appDirOption()
{
    // The third value names the option's argument, and that is what makes the parser demand one;
    // without it --appdir would be a plain switch.
    return {QStringLiteral("appdir"), QStringLiteral("dossier de données"),
            QStringLiteral("DOSSIER")};
}

Request refused(const QString &why)
{
    // The usage follows the reason after a line break, so `why` comes without one.
    return {Request::Action::Refused, {}, why + u'\n' + usage(), {}};
}

// The options QGuiApplication, QApplication and the X11 platform take from every program's
// command line, as Qt reads them: one dash or two, the value in the next argument; -style and
// -stylesheet also as "-style=NAME".
struct QtOption
{
    const char16_t *name;
    // The argument after the option goes with it, unless the value was joined by "=".
    bool takesValue;
    // "name=value" is recognised too. Where this is false, as for "-platform=xcb", the argument
    // stays in the line and the parser refuses it as unknown.
    bool joinedValue;
};
constexpr QtOption qtOptions[] = {
    {u"platform", true, false},
    {u"platformpluginpath", true, false},
    {u"platformtheme", true, false},
    {u"plugin", true, false},
    {u"qwindowgeometry", true, false},
    {u"qwindowicon", true, false},
    {u"qwindowtitle", true, false},
    {u"session", true, false},
    {u"display", true, false},
    {u"geometry", true, false},
    {u"title", true, false},
    {u"icon", true, false},
    {u"name", true, false},
    {u"visual", true, false},
    {u"style", true, true},
    {u"stylesheet", true, true},
    {u"reverse", false, false},
    {u"widgetcount", false, false},
    {u"nograb", false, false},
    {u"dograb", false, false},
    {u"sync", false, false},
    {u"qmljsdebugger", false, true},
};

// The option's name without its dashes, or empty when `argument` is no option.
QString optionName(const QString &argument)
{
    // A lone "-" is no option either; the size test also keeps argument[1] within bounds.
    if (argument.size() < 2 || argument[0] != u'-' || argument == u"--")
        return {};
    return argument.mid(argument[1] == u'-' ? 2 : 1);
}

const QtOption *qtOption(const QString &argument)
{
    // An argument that is no option gives an empty name, which equals no entry of the table.
    const QString name = optionName(argument);
    for (const QtOption &option : qtOptions) {
        if (name == QStringView(option.name))
            return &option;
        // The "=" belongs to the comparison: "stylesheet=a.qss" must not pass for "style".
        if (option.joinedValue && name.startsWith(QStringView(option.name).toString() + u'='))
            return &option;
    }
    return nullptr;
}

// The arguments without Qt's options and their values; the value of -platform kept apart.
QStringList withoutQtOptions(const QStringList &arguments, QString &platform)
{
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first argument is the program's name, kept whatever it looks like.
        const QtOption *option = i == 0 ? nullptr : qtOption(arguments[i]);
        // Qt reads the whole command line for its own, and knows nothing of ours: after
        // "--appdir", "-reverse" is still Qt's, as it will be when QApplication reads it.
        if (!option) {
            left.append(arguments[i]);
            continue;
        }
        const bool joined = optionName(arguments[i]).contains(u'=');
        // With "-platform offscreen" both arguments go and `platform` becomes "offscreen"; given
        // twice, the last one wins. As the last argument of the line, "-platform" goes alone and
        // `platform` stays as it was.
        if (option->takesValue && !joined && i + 1 < arguments.size()) {
            ++i;
            if (QStringView(option->name) == u"platform")
                platform = arguments[i];
        }
    }
    return left;
}

// The unknown option as it was typed ("-abc", "--abc", "--abc" of "--abc=1").
QString asTyped(const QStringList &arguments, const QString &name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The folder after --appdir may itself start with a dash and is not the option looked for.
        // "--appdir=DOSSIER" holds its value already, so nothing is skipped for it.
        if (optionName(arguments[i]) == u"appdir") {
            ++i;
            continue;
        }
        const QString typed = arguments[i].section(u'=', 0, 0);
        if (optionName(typed) == name)
            return typed;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString usage()
{
    // Written by hand, not built from the parser's options: a new option has to be added here as
    // well as in parse().
    return QStringLiteral(
        "Usage : tirelyx [options]\n"
        "Tient vos comptes bancaires : une feuille de compte par compte et par dossier.\n"
        "\n"
        "Options :\n"
        "  --appdir DOSSIER  les données dans ce dossier (par défaut "
        "~/.local/share/Tirelyx)\n"
        "  -h, --help        affiche cette aide\n"
        "  -v, --version     affiche la version\n"
        "Les options communes aux programmes Qt (-platform, -style, -reverse …) sont "
        "acceptées.\n");
}

QString versionText()
{
    return QStringLiteral("tirelyx 1.04\n");
}

Request parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-appdir" is then read as "--appdir", not as a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption appDir = appDirOption();
    parser.addOptions({help, version, appDir});
    QString platform;
    const QStringList ours = withoutQtOptions(
        arguments.isEmpty() ? QStringList{QStringLiteral("tirelyx")} : arguments, platform);
    // parse() reports an error by returning false, where process() would print it and end the
    // program.
    if (!parser.parse(ours)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refused(QStringLiteral("Option inconnue : ") + asTyped(ours, unknown.first()));
        // With no unknown name left to blame, the error is a missing value, and --appdir alone
        // takes one. "--appdir -reverse" ends here, since "-reverse" was already taken out.
        return refused(QStringLiteral("L'option --appdir attend un dossier."));
    }
    // Checked before help and version: "--help truc" is refused.
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("Argument inattendu : ") +
                       parser.positionalArguments().first());
    if (parser.isSet(help))
        return {Request::Action::Help, {}, usage(), {}};
    if (parser.isSet(version))
        return {Request::Action::Version, {}, versionText(), {}};
    Request run;
    run.platform = platform;
    if (parser.isSet(appDir)) {
        run.appDir = parser.value(appDir);
        // "--appdir=" satisfies the parser with an empty value, so it is caught here.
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
    // Either display will do, even for a named platform: "xcb" passes with only the Wayland one
    // set.
    return !x11Display.isEmpty() || !waylandDisplay.isEmpty();
}

QString noDisplayText()
{
    return QStringLiteral("Tirelyx ne trouve aucun écran : ni DISPLAY ni WAYLAND_DISPLAY n'est "
                          "défini.\nLancez-le depuis une session graphique.\n");
}

QString platformsToTry(const QString &platform, const QString &x11Display,
                       const QString &waylandDisplay)
{
    // Empty means there is no list to impose: a platform was asked for, or there is no Wayland
    // display.
    if (!platform.isEmpty() || waylandDisplay.isEmpty())
        return {};
    // Qt tries the list from left to right, so X is the fallback when Wayland does not open.
    return x11Display.isEmpty() ? QStringLiteral("wayland") : QStringLiteral("wayland;xcb");
}

bool isPlatformFailure(const QString &message)
{
    // Qt's two texts: no platform of the list could be opened, or none could be loaded.
    return message.contains(u"Qt platform plugin");
}

bool isPlatformNoise(const QString &message)
{
    // The first of these texts also satisfies isPlatformFailure(): a caller using both tests must
    // decide which comes first.
    return message.startsWith(u"Could not load the Qt platform plugin") ||
           message.startsWith(u"could not connect to display") ||
           message.startsWith(u"Failed to create wl_display");
}

QString unreachableDisplayText(const QString &x11Display, const QString &waylandDisplay)
{
    QStringList tried;
    if (!waylandDisplay.isEmpty())
        tried.append(QStringLiteral("l'écran Wayland « ") + waylandDisplay +
                     QStringLiteral(" » (WAYLAND_DISPLAY)"));
    if (!x11Display.isEmpty())
        tried.append(QStringLiteral("l'écran X « ") + x11Display + QStringLiteral(" » (DISPLAY)"));
    const QString which =
        tried.isEmpty() ? QStringLiteral("l'écran demandé") : tried.join(QStringLiteral(" ni "));
    // Two displays read "ni … ni … ne répondent", the second "ni" coming from the join; a single
    // one, or none named, takes the singular.
    return QStringLiteral("Tirelyx ne peut ouvrir aucune fenêtre : ") +
           (tried.size() > 1 ? QStringLiteral("ni ") + which + QStringLiteral(" ne répondent.")
                             : which + QStringLiteral(" ne répond pas.")) +
           QStringLiteral("\nLancez-le depuis une session graphique ouverte.\n");
}

} // namespace CommandLine
