// Prints the version information of a Windows program as Windows reads it,
// the way Explorer's Properties show it: one "Key=Value" line, in UTF-8, for
// each standard string the program's first translation has.
//
//   version_strings.exe <program>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Converts in two calls: without a buffer the first returns the number of bytes needed, and the
// second fills a string of that size. The length is passed explicitly, so no terminating zero is
// counted or written.
void Print(const std::wstring &line)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

} // namespace

// Returns 2 for a wrong call, 1 when no version information or translation is found, and 0
// otherwise, even if some strings are missing.
int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: version_strings.exe <program>\n", stderr);
        return 2;
    }
    const DWORD size = GetFileVersionInfoSizeW(argv[1], nullptr);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data())) {
        std::fputs("version_strings: the program has no version information\n", stderr);
        return 1;
    }
    struct Translation
    {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT length = 0;
    // The pointer returned here leads into info, as do the strings found later, so info must stay
    // alive and unchanged. length is in bytes and must cover at least one pair of language and
    // code page.
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translations),
                        &length) ||
        length < sizeof(Translation)) {
        std::fputs("version_strings: the version information names no translation\n", stderr);
        return 1;
    }
    wchar_t table[64];
    // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\, to which each key is
    // appended.
    swprintf(table, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language, translations->codePage);
    for (const wchar_t *key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                               L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t *value = nullptr;
        // A key the table lacks, or one with an empty value, prints no line.
        if (VerQueryValueW(info.data(), (std::wstring(table) + key).c_str(), reinterpret_cast<void **>(&value),
                           &length) &&
            length > 0)
            Print(std::wstring(key) + L"=" + value + L"\n");
    }
    return 0;
}
