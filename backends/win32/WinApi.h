// The Windows API, without the names it would take from the class library:
// the class library has its own MulDiv and virtual-key constants (the same
// values), and its backends a MessageBox method.
#pragma once

#define MulDiv WindowsMulDiv
#include <windows.h>
#undef MulDiv
#undef MessageBox
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
