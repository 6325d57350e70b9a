/*
 * Does nothing, since the program already writes to its own console here.
 */
#include "app/parentconsole.h"

void attachParentConsole()
{
}
