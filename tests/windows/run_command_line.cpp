// Runs a command line as Windows runs the command of a registry entry, such
// as an uninstall entry's QuietUninstallString, for a package manager: given
// whole to CreateProcess, waited for, and its exit status returned as ours.
//
//   run_command_line.exe "<command line>"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: run_command_line.exe \"<command line>\"\n", stderr);
        return 125;
    }
    // CreateProcessW may write to the command line it is given.
    std::wstring commandLine = argv[1];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "run_command_line: cannot start the command (error %lu)\n", GetLastError());
        return 126;
    }
    CloseHandle(process.hThread);
    DWORD status = 126;
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &status)) {
        std::fprintf(stderr, "run_command_line: cannot wait for the command (error %lu)\n", GetLastError());
        status = 126;
    }
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
