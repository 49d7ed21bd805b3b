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

!ifndef EXE | VERSION | OUTFILE | SOURCE_DIR
  !error "usage: makensis -NOCD -DEXE=<zorvela.exe> -DVERSION=<x.y> -DOUTFILE=<setup.exe> -DSOURCE_DIR=<repository> [-DPYTHON=<python3>] packaging/windows/zorvela.nsi"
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
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zorvela.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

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

Section
  SetShellVarContext current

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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "FoldersMade" $FoldersMade
SectionEnd

; Only what the setup put there: a folder that was there before, or that now
; holds something else, stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\zorvela.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  ClearErrors
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "FoldersMade"
  ; Without the record, the installation folder alone.
  ${IfThen} ${Errors} ${|} StrCpy $0 1 ${|}
  StrCpy $1 "$INSTDIR"
  ${For} $2 1 $0
    RMDir "$1"
    ${GetParent} "$1" $1
  ${Next}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
