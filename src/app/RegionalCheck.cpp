/*
 * Builds the French start-up warnings about date and number formats, an empty text meaning that
 * all is well. Two functions word a warning from a result handed to them; the other two obtain
 * that result from DateText and Amount and pass it on.
 */
#include "RegionalCheck.h"

#include "core/Amount.h"
#include "core/DateText.h"

namespace RegionalCheck {

QString dateWarning(const QString &shortDateToday)
{
    // Only the length is tested: "18/12/2026" has 10 characters and passes, "18/12/26" has 8 and
    // warns.
    if (shortDateToday.size() >= 10)
        return {};
    return QStringLiteral("Format de Date incorrect: ") + shortDateToday +
           QStringLiteral("\r\nPour éviter les erreurs ,Le programme utilise le format de l'an "
                          "2000   ,il est souhaitable de modifier le format date dans, (panneau "
                          "de configuration/Paramètres Régionaux/Date/Style de date courte /... "
                          "et sélectionnez le format  'dd/mm/yyyy'  ou , 'jj/mm/aaaa' suivant "
                          "votre configuration , suivi de  'OK' )");
}

QString numberWarning(bool pointIsDecimal)
{
    if (pointIsDecimal)
        return {};
    return QStringLiteral("Séparateur décimal incorrect: \r\nLe programme utilise le "
                          "point(.), comme séparateur décimal ,il est souhaitable de modifier "
                          "ce format dans, (panneau de configuration/Paramètres Régionaux/"
                          "Nombre/ ... et remplacez la virgule ( , ) par un Point ( . ),suivi "
                          "de 'OK' )");
}

QString dateWarningForToday(const QDate &today)
{
    return dateWarning(DateText::format(today));
}

QString numberWarningForProgram()
{
    // Acceptance alone is not enough: a reader that stopped at the point and returned 0 must also
    // bring the warning, hence the comparison with the exact value.
    return numberWarning(Amount::isWholeNumber(u"0.01") &&
                         Amount::read(u"0.01") == Amount::fromUnits(10000000000));
}

} // namespace RegionalCheck
