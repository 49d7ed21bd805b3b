// Message boxes: a window of the program's own, with its caption, icon,
// text and buttons, run in the program's own message loop, so that the
// timers keep ticking while it is up, as everywhere else.
#pragma once

#include "Backend.h"

namespace toolkit::win32 {

class Win32Backend;

// Shows the box, owned by (and keeping disabled) the window of the form it
// blocks, and returns the modal result of the button pressed.
TModalResult RunMessageBoxWindow(Win32Backend& backend, const MessageBoxRequest& request);

// The window class of message boxes, for whoever looks for them.
inline constexpr const wchar_t* kMessageBoxClass = L"ZorvelaMessageBox";

}  // namespace toolkit::win32
