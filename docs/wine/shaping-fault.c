// Wine 8 faults in its own text shaping (gdi32, OpenType mark-to-mark
// positioning) when it lays out the Cyrillic letter "ж" in Liberation Sans,
// as an edit window lays out its lines. A Wine prefix without Windows' fonts
// gives Liberation Sans for "MS Sans Serif", in any character set, and for
// every other sans-serif face of Windows. No program of ours is involved.
//
//   x86_64-w64-mingw32-gcc -municode -o shaping-fault.exe shaping-fault.c -lusp10 -lgdi32
//   wine shaping-fault.exe ["FACE" [CHARSET]]
#include <windows.h>
#include <usp10.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
  LOGFONTW request = {0};
  request.lfHeight = -15;
  request.lfWeight = FW_NORMAL;
  request.lfCharSet = (BYTE)(argc > 2 ? _wtoi(argv[2]) : RUSSIAN_CHARSET);
  wcsncpy(request.lfFaceName, argc > 1 ? argv[1] : L"MS Sans Serif", LF_FACESIZE - 1);
  HDC dc = CreateCompatibleDC(NULL);
  SelectObject(dc, CreateFontIndirectW(&request));
  wchar_t face[LF_FACESIZE] = {0};
  GetTextFaceW(dc, LF_FACESIZE, face);
  wprintf(L"\"%ls\" in character set %d is drawn in \"%ls\"\n", request.lfFaceName, request.lfCharSet, face);
  fflush(stdout);
  static const wchar_t text[] = L"\x0436";  // ж
  SCRIPT_STRING_ANALYSIS analysis = NULL;
  HRESULT result = ScriptStringAnalyse(dc, text, 1, 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, NULL, NULL,
                                       NULL, NULL, NULL, &analysis);
  wprintf(L"laid out: 0x%08lx\n", (unsigned long)result);
  if (analysis) ScriptStringFree(&analysis);
  DeleteDC(dc);
  return 0;
}
