// The entry of the Windows program: real windows on the Win32 API.
#include "WinApi.h"

#include <exception>
#include <string>

#include "Program.h"
#include "Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Held while the program runs, and let go by Windows as it ends: the setup
  // and the uninstaller look for it, so as not to touch a running program.
  [[maybe_unused]] const HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\" ZORVELA_RUNNING_MUTEX);
  try {
    toolkit::win32::Win32Backend backend;
    return RunProgram(backend);
  } catch (const std::exception& e) {
    // Only what the class library cannot show itself comes here: the
    // backend could not be made.
    const std::string what = e.what();
    std::wstring text(what.begin(), what.end());
    MessageBoxW(nullptr, text.c_str(), L"" ZORVELA_NAME, MB_ICONERROR | MB_OK);
    return 1;
  }
}
