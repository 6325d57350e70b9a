; The Windows installer: pellumbra.exe with its icon and the signal generator
; pellumbra-siggen.exe in the program folder, a Start-menu entry, an entry
; under Apps, and an uninstaller that removes all of it.
; makensis -DVERSION=... -DEXE=pellumbra.exe -DSIGGEN=pellumbra-siggen.exe -DICON=pellumbra.ico
;   -DOUTFILE=... pellumbra.nsi
; 64-bit like the program: it runs where the program runs.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pellumbra"

Name "Pellumbra ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pellumbra"
InstallDirRegKey HKLM "Software\Pellumbra" "InstallDir"
RequestExecutionLevel admin

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pellumbra.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Pellumbra"
  SetOutPath "$INSTDIR"
  File "/oname=pellumbra.exe" "${EXE}"
  File "/oname=pellumbra.ico" "${ICON}"
  File "/oname=pellumbra-siggen.exe" "${SIGGEN}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Pellumbra.lnk" "$INSTDIR\pellumbra.exe" "" "$INSTDIR\pellumbra.ico" 0
  WriteRegStr HKLM "Software\Pellumbra" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pellumbra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pellumbra.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Pellumbra developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the user chose keeps anything else.
Section "Uninstall"
  Delete "$SMPROGRAMS\Pellumbra.lnk"
  Delete "$INSTDIR\pellumbra.exe"
  Delete "$INSTDIR\pellumbra.ico"
  Delete "$INSTDIR\pellumbra-siggen.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Pellumbra"
SectionEnd
