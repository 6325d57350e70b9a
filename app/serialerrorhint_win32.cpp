/*
 * Supplies the Windows wording for the hints; the leading comma continues the list of forms in
 * openHint's sentence.
 */
#include "app/serialerrorhint.h"

#include <QCoreApplication>

QString platformNameExamples()
{
    return QCoreApplication::translate("SerialErrorHint", ", einen Gerätenamen wie COM5 oder \\\\.\\COM5");
}

QString platformAdapterPlaces()
{
    return QCoreApplication::translate("SerialErrorHint",
        "USB-Seriell-Adapter erscheinen im Geräte-Manager unter "
        "„Anschlüsse (COM & LPT)“");
}
