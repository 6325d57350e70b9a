#include "app/serialerrorhint.h"

QString platformNameExamples()
{
    return QStringLiteral(", einen Ger\u00E4tenamen wie COM5 oder \\\\.\\COM5");
}

QString platformAdapterPlaces()
{
    return QStringLiteral("USB-Seriell-Adapter erscheinen im Ger\u00E4te-Manager unter "
                          "\u201EAnschl\u00FCsse (COM & LPT)\u201C");
}
