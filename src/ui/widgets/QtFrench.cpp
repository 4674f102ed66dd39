#include "ui/widgets/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt 6 that Debian's catalogues for it do not have yet: the kinds of file the file
// dialog lists ("Folder" in the "Type" column, in French everywhere else).
class Supplement : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct
        {
            const char *english;
            const char16_t *french;
        } texts[] = {{"Folder", u"Dossier"},     {"Drive", u"Lecteur"},
                     {"File", u"Fichier"},       {"%1 File", u"Fichier %1"},
                     {"Shortcut", u"Raccourci"}, {"Symlink", u"Lien symbolique"}};
        for (const auto &text : texts)
            if (qstrcmp(source, text.english) == 0)
                return QString::fromUtf16(text.french);
        return {};
    }
};

} // namespace

bool installQtFrench(QCoreApplication &application)
{
    // qt_fr is the catalogue that gathers the modules' own (qtbase_fr, qtmultimedia_fr …).
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qt_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Installed last, asked first; what it does not know goes on to the catalogue.
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new Supplement(&application));
}
