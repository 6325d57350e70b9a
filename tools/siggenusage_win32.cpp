/*
 * Continues the usage sentence for Windows, hence the leading comma.
 */
#include "tools/siggenoptions.h"

std::string siggenDeviceUsage()
{
    return ", to the COM port that --device names\n"
           "(COM5, or one end of a virtual null-modem pair), raw 8N1 at 115200 baud.\n";
}
