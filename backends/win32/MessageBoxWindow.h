// Message boxes (Win32Backend::MessageBox): a window of the program's own,
// with its caption, icon, text and buttons, run in the program's own message
// loop, so that the timers keep ticking while it is up, as everywhere else.
#pragma once

namespace toolkit::win32 {

// The window class of message boxes, for whoever looks for them.
inline constexpr const wchar_t* kMessageBoxClass = L"ZorvelaMessageBox";

}  // namespace toolkit::win32
