; The Windows installer of Quorvel, made by makensis (cmake/WindowsPackage.cmake
; names the defines):
;   VERSION  the program's version ("1.02")
;   STAGE    the folder that holds quorvel.exe, quorvel-help.html, LICENSE.txt
;   OUTFILE  the installer to write
;
; A per-user install that needs no administrator: the program goes to
; %LOCALAPPDATA%\Programs\Quorvel, with a Start-menu entry and an entry in
; the list of installed programs.  The installer leaves installed.txt beside
; the program, so that the program keeps its stack and variables in
; %LOCALAPPDATA%\Quorvel, where an update that replaces the program's folder
; does not reach them.  The uninstaller removes the program and its entries
; and leaves the user's settings and data.
; The program is 64-bit, and so is its installer (it runs where the program can).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"

Name "Quorvel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}\..\quorvel.ico"
UninstallIcon "${STAGE}\..\quorvel.ico"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Quorvel"
VIAddVersionKey "FileDescription" "Quorvel ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "See LICENSE.txt"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\LICENSE.txt"

Section "Quorvel"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\quorvel.exe"
  File "${STAGE}\quorvel-help.html"
  File "${STAGE}\LICENSE.txt"
  FileOpen $0 "$INSTDIR\installed.txt" w
  FileWrite $0 "Installed by the Quorvel installer: the program keeps its files in %LOCALAPPDATA%\Quorvel.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quorvel.lnk" "$INSTDIR\quorvel.exe" "" "$INSTDIR\quorvel.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorvel ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quorvel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\quorvel.exe"
  Delete "$INSTDIR\quorvel-help.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Quorvel.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; HKCU\Software\Quorvel and %LOCALAPPDATA%\Quorvel are the user's.
SectionEnd
