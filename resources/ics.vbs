' Switches Internet Connection Sharing for Wavenest.
' Usage: ics.vbs "public connection" "private connection" true|false
' "true" shares the public connection (the Internet side) with the private
' one (the hotspot's side); "false" removes the sharing of both.
' Answers, on standard output:
'   Error_001x1: called without the three arguments
'   Error_001x2: the system has no connection sharing
'   Erorr_001x3: no sharing manager, or neither connection was found
'   "Shared_successfully. Enable:" and the operation, under the console host
Option Explicit

Const sharingPublic = 0    ' ICSSHARINGTYPE_PUBLIC
Const sharingPrivate = 1   ' ICSSHARINGTYPE_PRIVATE

Dim args, publicName, privateName, operation

Set args = WScript.Arguments
If args.Count < 3 Then
    WScript.Echo "Error_001x1: Invalid usage of Internet Connection Sharing Service(ICS)."
    WScript.Quit
End If
publicName = args(0)
privateName = args(1)
operation = LCase(args(2))
If operation <> "true" And operation <> "false" Then
    WScript.Echo "Error_001x1: Invalid usage of Internet Connection Sharing Service(ICS)."
    WScript.Quit
End If

ShareConnections publicName, privateName, operation

' Runs over every connection the sharing manager knows; the connection named
' `connectionName` gets sharing of `sharingType` ("true") or loses it.
' True when the name was found.
Function ApplyTo(manager, connectionName, sharingType, operation)
    Dim connection, properties, configuration
    ApplyTo = False
    For Each connection In manager.EnumEveryConnection
        Set properties = manager.NetConnectionProps(connection)
        If properties.Name = connectionName Then
            ApplyTo = True
            Set configuration = manager.INetSharingConfigurationForINetConnection(connection)
            If operation = "true" Then
                configuration.EnableSharing sharingType
            Else
                configuration.DisableSharing
            End If
        End If
    Next
End Function

Sub ShareConnections(publicName, privateName, operation)
    Dim manager, failed, found

    failed = False
    Set manager = Nothing
    On Error Resume Next
    Set manager = CreateObject("HNetCfg.HNetShare.1")
    On Error GoTo 0
    If manager Is Nothing Then
        WScript.Echo "Erorr_001x3: Internet Connection Sharing could not be applied."
        Exit Sub
    End If
    If IsNull(manager.SharingInstalled) Then
        WScript.Echo "Error_001x2: Connection Sharing is not available on this platform."
        Exit Sub
    End If

    ' The private side first, then the public side, as the manager expects.
    found = ApplyTo(manager, privateName, sharingPrivate, operation)
    If ApplyTo(manager, publicName, sharingPublic, operation) Then found = True
    If Not found Then failed = True

    If failed Then
        WScript.Echo "Erorr_001x3: Internet Connection Sharing could not be applied."
    ElseIf InStr(1, LCase(WScript.FullName), "cscript") > 0 Then
        WScript.Echo "Shared_successfully. Enable:" & args(2)
    End If
End Sub
