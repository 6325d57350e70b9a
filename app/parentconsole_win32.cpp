/*
 * Points stdout and stderr at the parent's console, unless standard output already has a handle or
 * attaching fails.
 */
#include "app/parentconsole.h"

#include <windows.h>

#include <cstdio>

void attachParentConsole()
{
    if (::GetStdHandle(STD_OUTPUT_HANDLE) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE* stream = nullptr;
    freopen_s(&stream, "CONOUT$", "w", stdout);
    freopen_s(&stream, "CONOUT$", "w", stderr);
}
