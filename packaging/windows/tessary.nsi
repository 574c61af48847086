; The Windows installer: the folder the package script staged (SOURCE) installed for the
; current user, with a Start-menu folder and an uninstaller that removes only what it
; installed. makensis -DVERSION=... -DSOURCE=... -DOUTFILE=... tessary.nsi
; 64-bit, like the programs it installs.
Target amd64-unicode
SetCompressor /SOLID lzma

Name "Tessary ${VERSION}"
OutFile "${OUTFILE}"
; Per user: no administrator rights needed, and the settings live under HKCU as well.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tessary"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessary"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tessary"
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*.*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\Tessary"
    CreateShortcut "$SMPROGRAMS\Tessary\Tessary.lnk" "$INSTDIR\tessary.exe"
    CreateShortcut "$SMPROGRAMS\Tessary\Tessary Read-me.lnk" "$INSTDIR\README.txt"
    CreateShortcut "$SMPROGRAMS\Tessary\Uninstall Tessary.lnk" "$INSTDIR\Uninstall.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tessary"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the installed files: anything else the user keeps in the folder stays, and so does
; the folder then. The program's settings stay too.
Section "Uninstall"
    Delete "$INSTDIR\tessary.exe"
    Delete "$INSTDIR\tessary-insert.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    RMDir /r "$INSTDIR\Samples"
    RMDir /r "$INSTDIR\Samples2"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Tessary\Tessary.lnk"
    Delete "$SMPROGRAMS\Tessary\Tessary Read-me.lnk"
    Delete "$SMPROGRAMS\Tessary\Uninstall Tessary.lnk"
    RMDir "$SMPROGRAMS\Tessary"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
