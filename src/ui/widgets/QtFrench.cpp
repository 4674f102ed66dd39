#include "ui/widgets/QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtFrench(QCoreApplication &application)
{
    // qt_fr is the catalogue that gathers the modules' own (qtbase_fr, qtmultimedia_fr …).
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qt_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
