// Message boxes.
#pragma once

#include <string>

#include "Types.h"

// A box with the type's icon and title ("Confirm", "Information", ...), the
// given buttons ("&Yes", "&No", "OK", "Cancel") and the result of the button
// pressed. The default button is OK or else Yes; Escape and the close box
// answer Cancel, or else No, or else OK.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int help_context);

// A plain box with the application title, no icon and an OK button.
void ShowMessage(const std::string& text);
