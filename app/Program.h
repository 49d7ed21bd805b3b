// Start-up and the window set.
#pragma once

namespace toolkit {
class Backend;
}

// Initialises the application object on the given backend, creates the
// windows launcher first, runs the message loop until the launcher closes and
// destroys every window with the application object. Always returns 0; an
// exception that escapes start-up is shown in the error box.
int RunProgram(toolkit::Backend& backend);
