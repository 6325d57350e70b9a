/*
 * Supplies the device names for the hints; the leading comma continues the list of forms in
 * openHint's sentence.
 */
#include "app/serialerrorhint.h"

#include <QCoreApplication>

QString platformNameExamples()
{
    return QCoreApplication::translate("SerialErrorHint", ", einen Gerätepfad wie /dev/ttyACM0");
}

QString platformAdapterPlaces()
{
    return QCoreApplication::translate(
        "SerialErrorHint", "USB-Seriell-Adapter erscheinen als /dev/ttyACM* oder /dev/ttyUSB*");
}
