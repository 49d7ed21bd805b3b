// How screen readers (Narrator, NVDA) see a form and its controls: an MSAA
// object per window, answered to WM_GETOBJECT, whose children are the
// form's controls with their roles, names and default actions.
#pragma once

#include "WinApi.h"

namespace toolkit::win32 {

class FormPeer;
class Peer;

// The answer to WM_GETOBJECT for a form's window, or 0 to leave it to the
// system.
LRESULT AnswerAccessibility(FormPeer& form, WPARAM wparam, LPARAM lparam);

// Tells listening screen readers that a control's name changed (a counter).
void NotifyNameChanged(Peer& peer);

}  // namespace toolkit::win32
