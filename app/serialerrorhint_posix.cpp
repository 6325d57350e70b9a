#include "app/serialerrorhint.h"

QString platformNameExamples()
{
    return QStringLiteral(", einen Ger\u00E4tepfad wie /dev/ttyACM0");
}

QString platformAdapterPlaces()
{
    return QStringLiteral("USB-Seriell-Adapter erscheinen als /dev/ttyACM* oder /dev/ttyUSB*");
}
