// <windows.h> as the Windows layer includes it. The header's TextOut macro would rename the
// Canvas method of the same name, so it is taken back; code calls TextOutW by its own name.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>

#undef TextOut
