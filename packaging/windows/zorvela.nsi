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
;   SOURCE_DIR  the root of the repository, for LICENSE and the icon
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
  !error "usage: makensis -NOCD -DEXE=<zorvela.exe> -DVERSION=<x.y> -DOUTFILE=<setup.exe> -DSOURCE_DIR=<repository> packaging/windows/zorvela.nsi"
!endif

; Windows wants four numbers in the version resource.
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."

!define PRODUCT "Зорвела"
!define PUBLISHER "Зорвела"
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

; The lessons can bring on a seizure: the warning comes before anything else.
!define MUI_WELCOMEPAGE_TITLE "Установка программы «${PRODUCT}» ${VERSION}"
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_WELCOMEPAGE_TEXT "ВНИМАНИЕ: СВЕТОЧУВСТВИТЕЛЬНОСТЬ. Занятия мигают на весь \
экран с частотой, способной вызвать приступ у людей со светочувствительной \
эпилепсией. В занятиях 1 и 4 мигание всё ускоряется. Не запускайте их, если \
это может коснуться вас или тех, кто смотрит на экран.$\r$\n$\r$\n\
Прервать занятие можно в любой момент: кнопкой «X» в правом верхнем углу \
экрана упражнений или клавишей Escape.$\r$\n$\r$\n\
Программа будет установлена только для вас, права администратора не нужны.$\r$\n$\r$\n\
$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE_DIR}/LICENSE"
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
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 The ${PRODUCT} developers, MIT License"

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
