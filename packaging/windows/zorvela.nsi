; The Windows setup of Зорвела: a per-user installation, in Russian, that
; needs no administrator.
;
;   makensis -NOCD -DEXE=build-windows/zorvela.exe -DVERSION=1.1 \
;            -DOUTFILE=build-windows/zorvela-1.1-setup.exe -DSOURCE_DIR=. \
;            packaging/windows/zorvela.nsi
;
;   EXE         the program to install (installed as zorvela.exe)
;   VERSION     its version, one to four numbers separated by dots
;   OUTFILE     the setup program to write
;   SOURCE_DIR  the root of the repository, for LICENSE, its translation,
;               the side picture and the icon
;   RUNNING_MUTEX  the name of the mutex the program holds while it runs
;               (in the session's Local\ namespace): the setup and the
;               uninstaller wait for the program to be closed
;   PYTHON      optional: the Python 3 that rewrites the uninstaller's
;               version information (python3 from the PATH without it)
;
; makensis takes relative paths from this file's folder, or with -NOCD from
; the folder it runs in. The setup takes NSIS's own switches: /S installs
; silently, /D=<folder> (last, not quoted) installs elsewhere. The
; uninstaller takes /S too.
;
; This file is UTF-8 with a byte-order mark: without it makensis reads the
; Russian texts in the wrong code page.

Unicode true
Target amd64-unicode

!ifndef EXE | VERSION | OUTFILE | SOURCE_DIR | RUNNING_MUTEX
  !error "usage: makensis -NOCD -DEXE=<zorvela.exe> -DVERSION=<x.y> -DOUTFILE=<setup.exe> -DSOURCE_DIR=<repository> -DRUNNING_MUTEX=<name> [-DPYTHON=<python3>] packaging/windows/zorvela.nsi"
!endif
!ifndef PYTHON
  !define PYTHON python3
!endif

; Windows wants four numbers in the version resource.
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."

!define PRODUCT "Зорвела"
; The copyright holder, as LICENSE names it, is the publisher too.
!searchparse /file "${SOURCE_DIR}/LICENSE" "Copyright (c) " COPYRIGHT_YEAR " " PUBLISHER
!define COPYRIGHT "© ${COPYRIGHT_YEAR} ${PUBLISHER}, лицензия MIT"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvela"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

; In the wizard's sentences the name stays in quotes: Russian would decline it.
Name "«${PRODUCT}»"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
SetCompressor /SOLID lzma
ManifestDPIAware true

; Per user: the program under the user's own programs folder, its keys
; under HKCU, its shortcut in the user's Start menu.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Zorvela"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${SOURCE_DIR}/resources/icon/mainicon.ico"
!define MUI_UNICON "${SOURCE_DIR}/resources/icon/mainicon.ico"
!define MUI_ABORTWARNING
; «Вы действительно хотите отменить установку?»: a slip of Enter goes on.
!define MUI_ABORTWARNING_CANCEL_DEFAULT
; Drawn by tools/artwork from the program's own pictures, 164 x 314 as the
; wizard's pages are in Windows' dialog face; kept in proportion where another
; face makes the pages shorter.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SOURCE_DIR}/packaging/windows/welcome-finish.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP_STRETCH AspectFitHeight

; A no-break space, as Russian typesetting wants it: a one-letter word stays
; with the word after it, a number with its noun. (Wine draws some letters
; of the page's face a pixel wider than it measures them, and a lone "В"
; that fitted at the end of a line by measure was cut off there.)
!define TIE " "

; The lessons can bring on a seizure: the warning comes before anything else.
!define MUI_WELCOMEPAGE_TITLE "Установка программы «${PRODUCT}» ${VERSION}"
!define MUI_WELCOMEPAGE_TITLE_3LINES
; flash-warning ru brief: written by make flash-texts from the flash analysis
!define FLASH_WARNING "Внимание: вспышки света. Занятия 1, 2, 3${TIE}и${TIE}4${TIE}мигают чаще 3${TIE}раз \
в${TIE}секунду —${TIE}это может вызвать приступ у${TIE}людей со светочувствительной \
эпилепсией; занятия 2${TIE}и${TIE}3${TIE}мигают насыщенным красным, что ещё опаснее. \
В${TIE}занятии 5${TIE}есть насыщенный красный, но оно не мигает чаще 3${TIE}раз \
в${TIE}секунду. $\r$\n$\r$\nЗанятия 1, 2${TIE}и${TIE}4${TIE}ускоряются: последние 28–29 \
секунд —${TIE}чаще 3${TIE}вспышек в${TIE}секунду, в${TIE}конце —${TIE}до 21–26. Занятие \
3${TIE}вспыхивает в${TIE}случайные моменты, до 5${TIE}вспышек в${TIE}секунду. \
$\r$\n$\r$\nПрервать занятие сразу: кнопка «X» в${TIE}правом верхнем углу экрана или \
клавиша Escape, на телефоне —${TIE}жест «назад». Отведите взгляд или закройте один глаз. \
Остановитесь при первом же головокружении, размытом зрении, подёргиваниях или потере \
ориентации. Не запускайте занятия, если это может коснуться вас или тех, кто смотрит на \
экран."
; /flash-warning
!define MUI_WELCOMEPAGE_TEXT "${FLASH_WARNING}$\r$\n$\r$\n\
Программа будет установлена только для вас, права администратора не нужны.$\r$\n$\r$\n\
$_CLICK"
!insertmacro MUI_PAGE_WELCOME
; The licence page: the licence in Russian, for information, then LICENSE
; itself, the binding text, its paragraphs each on one line for the page to
; wrap in its own face. The translation names the same holder.
!searchparse /file "${SOURCE_DIR}/packaging/windows/licence.ru.txt" "© " TRANSLATION_YEAR " " TRANSLATION_HOLDER
!if "${TRANSLATION_YEAR} ${TRANSLATION_HOLDER}" != "${COPYRIGHT_YEAR} ${PUBLISHER}"
  !error "licence.ru.txt names © ${TRANSLATION_YEAR} ${TRANSLATION_HOLDER}, LICENSE © ${COPYRIGHT_YEAR} ${PUBLISHER}"
!endif
!tempfile LICENCE_PAGE
; (makensis turns backslashes in commands into slashes: the awk has none.)
!system `(cat "${SOURCE_DIR}/packaging/windows/licence.ru.txt" && awk -v RS= '{ $1 = $1; printf "%s%c%c", $0, 10, 10 }' "${SOURCE_DIR}/LICENSE") >"${LICENCE_PAGE}"` = 0
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!delfile "${LICENCE_PAGE}"
; NSIS writes the space needed and the space free with a decimal point
; ("1.1 Мбайт"), whatever the language: its own texts are off, and the page
; shows both itself, with a decimal comma, where NSIS would.
SpaceTexts none
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа установит $(^NameDA) в${TIE}указанную папку. Чтобы установить её \
в${TIE}другую, нажмите кнопку «Обзор…» и${TIE}укажите её.$\r$\n$\r$\n$_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW DirectoryPageShow
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zorvela.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; NSIS's own Russian texts, as Russian is typeset: «» for quotes, ё where it
; is due, … for an ellipsis. The Modern UI takes a text defined before the
; language; the core's are set after it.
!define MUI_INNERTEXT_LICENSE_TOP "Для перемещения по тексту используйте клавиши «PageUp» и${TIE}«PageDown»."
!define MUI_INNERTEXT_LICENSE_BOTTOM "Если вы принимаете условия соглашения, нажмите кнопку «Принимаю». \
Чтобы установить программу, необходимо принять соглашение."
!define MUI_TEXT_INSTALLING_SUBTITLE "Подождите, идёт копирование файлов $(^NameDA)…"
!define MUI_UNTEXT_UNINSTALLING_SUBTITLE "Подождите, идёт удаление файлов $(^NameDA)…"
!define MUI_TEXT_FINISH_INFO_TEXT "Установка $(^NameDA) выполнена.$\r$\n$\r$\nНажмите кнопку «Готово», чтобы выйти \
из программы установки."
!define MUI_UNTEXT_ABORT_SUBTITLE "Программа удалена не полностью: то, что осталось, можно удалить позже."

!insertmacro MUI_LANGUAGE "Russian"

LangString ^ClickNext ${LANG_RUSSIAN} "Нажмите кнопку «Далее», чтобы продолжить."
LangString ^ClickInstall ${LANG_RUSSIAN} "Нажмите кнопку «Установить», чтобы установить программу."
LangString ^ClickUninstall ${LANG_RUSSIAN} "Нажмите кнопку «Удалить», чтобы удалить программу."
LangString ^LicenseText ${LANG_RUSSIAN} "Перед установкой $(^NameDA) ознакомьтесь с${TIE}лицензионным соглашением. \
Если вы принимаете условия соглашения, нажмите кнопку «Принимаю»."
LangString ^BrowseBtn ${LANG_RUSSIAN} "О&бзор…"
LangString ^ShowDetailsBtn ${LANG_RUSSIAN} "&Детали…"
LangString ^FileError ${LANG_RUSSIAN} "Невозможно открыть файл для записи:$\r$\n$\t«$0»$\r$\n«Прервать»: остановить установку;\
$\r$\n«Повтор»: повторить попытку;$\r$\n«Пропуск»: пропустить это действие."
LangString ^FileError_NoIgnore ${LANG_RUSSIAN} "Невозможно открыть файл для записи:$\r$\n$\t«$0»$\r$\n«Повтор»: \
повторить попытку;$\r$\n«Отмена»: прервать установку."
LangString ^InvalidOpcode ${LANG_RUSSIAN} "Дистрибутив повреждён: недопустимый код"
LangString ^LogInstall ${LANG_RUSSIAN} "Вести отчёт установки"

VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIFileVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы «${PRODUCT}» ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"

; The uninstaller is written from the setup's header, version information
; and all: it gets a description of its own.
!tempfile UNINSTALLER_DESCRIPTION
!appendfile /CHARSET=UTF8 "${UNINSTALLER_DESCRIPTION}" "Удаление программы «${PRODUCT}» ${VERSION}"
!uninstfinalize '"${PYTHON}" "${SOURCE_DIR}/packaging/windows/set-version-string" "%1" FileDescription "${UNINSTALLER_DESCRIPTION}" && rm "${UNINSTALLER_DESCRIPTION}"' = 0

; How many folders, from the installation folder up, the setup makes: the
; uninstaller removes those and no others.
Var FoldersMade

; Whether the program runs, in this user's session: $0 is 1 while it holds
; its mutex, else 0.
!macro PROGRAM_RUNNING_FUNCTION PREFIX
  Function ${PREFIX}ProgramRunning
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${RUNNING_MUTEX}") p .r0'
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $0 1
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro PROGRAM_RUNNING_FUNCTION ""
!insertmacro PROGRAM_RUNNING_FUNCTION "un."

; Waits, asking the user, until the program is closed; if they give up (and
; at once in silent mode), ends with status 2, leaving everything as it was.
; WHAT is what the user would go on with.
!macro WAIT_FOR_THE_PROGRAM PREFIX WHAT
  ${Do}
    Call ${PREFIX}ProgramRunning
    ${IfThen} $0 == 0 ${|} ${ExitDo} ${|}
    ; OK and Cancel: their names are the same in every Windows and in Wine.
    ${If} ${Cmd} `MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Программа «${PRODUCT}» сейчас запущена. Закройте её \
и${TIE}нажмите «ОК», чтобы продолжить ${WHAT}, или${TIE}«Отмена», чтобы выйти." /SD IDCANCEL IDCANCEL`
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
!macroend

Function .onInit
  !insertmacro WAIT_FOR_THE_PROGRAM "" "установку"
FunctionEnd

; The uninstaller's copy that finishes the work of one run in place (see the
; Uninstall section) is started with /AFTER=<handle>: a handle it inherits to
; the process that started it, which it waits for, as only once that has
; ended can its file be removed.
Var AfterProcess

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AFTER=" $AfterProcess
  ${If} ${Errors}
    StrCpy $AfterProcess ""
  ${ElseIf} $AfterProcess != ""
    System::Call 'kernel32::WaitForSingleObject(p $AfterProcess, i -1) i'
    System::Call 'kernel32::CloseHandle(p $AfterProcess)'
  ${EndIf}
  !insertmacro WAIT_FOR_THE_PROGRAM "un." "удаление"
FunctionEnd

; A size in bytes, $R0, as the folder page gives it: "312 Кбайт", "1,1 Мбайт",
; "75,9 Гбайт", to the nearest tenth, with a decimal comma.
Function FormatSize
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  System::Int64Op $R0 < 1048576
  Pop $R1
  ${If} $R1 <> 0
    System::Int64Op $R0 + 1023
    Pop $R0
    System::Int64Op $R0 / 1024
    Pop $R0
    StrCpy $R0 "$R0${TIE}Кбайт"
  ${Else}
    StrCpy $R1 1048576
    StrCpy $R2 "Мбайт"
    System::Int64Op $R0 < 1073741824
    Pop $R3
    ${If} $R3 = 0
      StrCpy $R1 1073741824
      StrCpy $R2 "Гбайт"
    ${EndIf}
    ; In tenths of the unit, rounded.
    System::Int64Op $R0 * 10
    Pop $R0
    System::Int64Op $R1 / 2
    Pop $R3
    System::Int64Op $R0 + $R3
    Pop $R0
    System::Int64Op $R0 / $R1
    Pop $R0
    System::Int64Op $R0 % 10
    Pop $R3
    System::Int64Op $R0 / 10
    Pop $R0
    StrCpy $R0 "$R0,$R3${TIE}$R2"
  ${EndIf}
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

; The folder page's two lines under the folder box, where NSIS puts its own:
; the space the program needs and the space free on the folder's drive.
Function ShowSpaceTexts
  FindWindow $R4 "#32770" "" $HWNDPARENT
  ${IfThen} $R4 = 0 ${|} Return ${|}
  GetDlgItem $R5 $R4 1023
  GetDlgItem $R6 $R4 1024
  ${IfThen} $R5 = 0 ${|} Return ${|}
  ; The first section's files, in Kbytes.
  SectionGetSize 0 $R0
  IntOp $R0 $R0 * 1024
  Push $R0
  Call FormatSize
  Pop $R0
  SendMessage $R5 ${WM_SETTEXT} 0 "STR:Требуется на диске: $R0"
  ; The free space of the nearest folder up from the chosen one that exists.
  StrCpy $R1 $INSTDIR
  ${DoWhile} $R1 != ""
    ${IfThen} ${FileExists} "$R1\*.*" ${|} ${ExitDo} ${|}
    ${GetParent} $R1 $R1
  ${Loop}
  StrCpy $R0 ""
  ${If} $R1 != ""
    System::Call 'kernel32::GetDiskFreeSpaceExW(w R1, *l .R2, *l .R7, *l .R8) i .R3'
    ${If} $R3 <> 0
      Push $R2
      Call FormatSize
      Pop $R0
      StrCpy $R0 "Доступно на диске: $R0"
    ${EndIf}
  ${EndIf}
  SendMessage $R6 ${WM_SETTEXT} 0 "STR:$R0"
  ShowWindow $R5 ${SW_SHOW}
  ShowWindow $R6 ${SW_SHOW}
FunctionEnd

Function DirectoryPageShow
  Call ShowSpaceTexts
FunctionEnd

; Called at each change of the folder box (while the folder is one to
; install into): another drive has another free space.
Function .onVerifyInstDir
  Call ShowSpaceTexts
FunctionEnd

Section
  SetShellVarContext current
  ; Started again since the setup began.
  !insertmacro WAIT_FOR_THE_PROGRAM "" "установку"

  StrCpy $FoldersMade 0
  StrCpy $1 "$INSTDIR"
  ${DoWhile} $1 != ""
    ${IfThen} ${FileExists} "$1\*.*" ${|} ${ExitDo} ${|}
    IntOp $FoldersMade $FoldersMade + 1
    ${GetParent} "$1" $1
  ${Loop}
  ; Installed again in the same place: the folders the first setup made.
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
    ReadRegDWORD $2 HKCU "${UNINSTALL_KEY}" "FoldersMade"
    ${IfThen} $2 > $FoldersMade ${|} StrCpy $FoldersMade $2 ${|}
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=zorvela.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${SOURCE_DIR}/LICENSE"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\zorvela.exe" "" "$INSTDIR\zorvela.exe" 0

  ; Add/Remove Programs counts in KB; round up so a small program is not 0.
  ${GetSize} "$INSTDIR" "/S=0B /G=1" $0 $1 $2
  IntOp $0 $0 + 1023
  IntOp $0 $0 / 1024

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorvela.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; Run in place (_?=, last and unquoted), so that whoever runs it gets its
  ; real exit status: without it NSIS hands the work to a copy of itself
  ; and returns 0 at once.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "FoldersMade" $FoldersMade
SectionEnd

; Where something cannot be removed, the user is asked to retry; if they
; give up (and at once in silent mode), the uninstallation ends as failed,
; with what is left, and the entry that removes it, in place.
Function un.GiveUpOn
  Exch $R0
  DetailPrint "Не удалось удалить: $R0"
  ${If} ${Cmd} `MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Не удаётся удалить$\r$\n$R0$\r$\n$\r$\nЕсли программа \
«${PRODUCT}» запущена, закройте её. Нажмите «ОК», чтобы попробовать снова, или${TIE}«Отмена», чтобы \
прервать удаление." /SD IDCANCEL IDCANCEL`
    SetErrorLevel 2
    Abort "Удаление прервано, не удалено: $R0"
  ${EndIf}
  Pop $R0
FunctionEnd

; Removes the file named on the stack; a file already gone is fine.
Function un.RemoveFile
  Exch $R1
  ${Do}
    Delete "$R1"
    ${IfNot} ${FileExists} "$R1"
      ${ExitDo}
    ${EndIf}
    Push "$R1"
    Call un.GiveUpOn
  ${Loop}
  Pop $R1
FunctionEnd

; Removes the folder named on the stack if it is empty; $0 is 1 when it is
; gone, 0 when it holds something the setup did not put there.
Function un.RemoveFolder
  Exch $R1
  ${Do}
    RMDir "$R1"
    ${IfNot} ${FileExists} "$R1\*.*"
      StrCpy $0 1
      ${ExitDo}
    ${EndIf}
    ; Kept if anything is in it but "." and "..".
    FindFirst $R2 $R3 "$R1\*.*"
    ${Do}
      ${If} $R3 != "."
      ${AndIf} $R3 != ".."
        ${ExitDo}
      ${EndIf}
      FindNext $R2 $R3
    ${Loop}
    FindClose $R2
    ${If} $R3 != ""
      StrCpy $0 0
      ${ExitDo}
    ${EndIf}
    Push "$R1"
    Call un.GiveUpOn
  ${Loop}
  Pop $R1
FunctionEnd

; Run in place, as the entry's QuietUninstallString runs it, the uninstaller
; cannot remove its own file, nor so the folder: a copy of it in a folder of
; its own under the temporary folder does that, and then removes the entry,
; once this process has ended. The copy is left there, as NSIS leaves the one
; it runs from otherwise. If it cannot be started, the uninstallation fails,
; with the uninstaller and its entry in place to run again.
Function un.HandOverTheRest
  GetTempFileName $R0
  Delete "$R0"
  CreateDirectory "$R0"
  StrCpy $R4 0
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" "$R0\uninstall.exe"
  ${IfNot} ${Errors}
    ; A handle to this process, SYNCHRONIZE only, that the copy inherits.
    System::Call 'kernel32::GetCurrentProcess() p .R1'
    System::Call 'kernel32::DuplicateHandle(p R1, p R1, p R1, *p .R2, i 0x00100000, i 1, i 0) i .R4'
  ${EndIf}
  ${If} $R4 != 0
    ; STARTUPINFOW (104 bytes, its size first) and PROCESS_INFORMATION (24),
    ; zeroed by System::Alloc.
    System::Alloc 104
    Pop $R5
    System::Call '*$R5(i 104)'
    System::Alloc 24
    Pop $R6
    StrCpy $R3 '"$R0\uninstall.exe" /S /AFTER=$R2 _?=$INSTDIR'
    System::Call 'kernel32::CreateProcessW(p 0, w R3, p 0, p 0, i 1, i 0, p 0, p 0, p R5, p R6) i .R4'
    ${If} $R4 != 0
      System::Call '*$R6(p .R7, p .R8)'
      System::Call 'kernel32::CloseHandle(p R7)'
      System::Call 'kernel32::CloseHandle(p R8)'
    ${EndIf}
    System::Free $R5
    System::Free $R6
    System::Call 'kernel32::CloseHandle(p R2)'
  ${EndIf}
  ${If} $R4 == 0
    DetailPrint "Не удалось запустить удаление $INSTDIR\uninstall.exe"
    SetErrorLevel 2
    Abort "Удаление прервано, не удалено: $INSTDIR\uninstall.exe"
  ${EndIf}
FunctionEnd

; Only what the setup put there: a folder that was there before, or that now
; holds something else, stays. The program first, as it is the one file that
; can be in use: until it is gone nothing else is touched.
Section "Uninstall"
  SetShellVarContext current
  ; Started again since the uninstaller began.
  !insertmacro WAIT_FOR_THE_PROGRAM "un." "удаление"
  Push "$INSTDIR\zorvela.exe"
  Call un.RemoveFile
  Push "$INSTDIR\LICENSE.txt"
  Call un.RemoveFile
  Push "${SHORTCUT}"
  Call un.RemoveFile
  ${If} $EXEDIR == $INSTDIR
    Call un.HandOverTheRest
    Return
  ${EndIf}
  ${If} $AfterProcess != ""
    ; The file of a process that has just ended can stay locked a moment.
    ${For} $3 1 50
      Delete "$INSTDIR\uninstall.exe"
      ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        ${Break}
      ${EndIf}
      Sleep 100
    ${Next}
  ${EndIf}
  Push "$INSTDIR\uninstall.exe"
  Call un.RemoveFile
  ClearErrors
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "FoldersMade"
  ; Without the record, the installation folder alone.
  ${IfThen} ${Errors} ${|} StrCpy $1 1 ${|}
  StrCpy $2 "$INSTDIR"
  ${For} $3 1 $1
    Push "$2"
    Call un.RemoveFolder
    ${IfThen} $0 == 0 ${|} ${Break} ${|}
    ${GetParent} "$2" $2
  ${Next}
  ; Everything the setup put in place is gone: so goes the entry.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
