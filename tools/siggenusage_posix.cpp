/*
 * Supplies the POSIX ending of a usage sentence begun elsewhere, hence the leading full stop.
 */
#include "tools/siggenoptions.h"

std::string siggenDeviceUsage()
{
    return ". Without --device it creates a pseudo-terminal\n"
           "and prints its path; give that path (or set PELLUMBRA_COM3 to it) to Pellumbra.\n"
           "A pseudo-terminal is held until SIGINT or SIGTERM, also after the last packet.\n";
}
