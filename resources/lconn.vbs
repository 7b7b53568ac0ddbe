' Lists the computer's wired-type network connections for Wavenest.
' Writes "conn.txt" in the current directory: one line per adapter, six
' fields each followed by "-%>", the line ended by CR LF:
'   [INTCON] or [NETCON], connection name, product name, status, index, metric
' [INTCON]: an IP configuration with the same description has a connection
' metric below 500 (its metric is the last field); [NETCON]: none ("-1").
' The hosted network's own adapter is never listed.
Option Explicit

Const maxMetrics = 11          ' entries of the metric list
Const metricLimit = 500
Const separator = "-%>"
Const returnImmediately = 16   ' wbemFlagReturnImmediately
Const forwardOnly = 32         ' wbemFlagForwardOnly

Dim fso, outFile, wmi, adapters, configs, adapter, config
Dim metricDescription(10), metricValue(10), metricCount
Dim text, i, kind, metric, name, product

' Null (a property without a value) reads as the empty text.
Function AsText(value)
    If IsNull(value) Or IsEmpty(value) Then
        AsText = ""
    Else
        AsText = CStr(value)
    End If
End Function

Set fso = CreateObject("Scripting.FileSystemObject")
Set outFile = fso.CreateTextFile("conn.txt", True, False)

Set wmi = GetObject("winmgmts:\\.\root\cimv2")
Set adapters = wmi.ExecQuery("SELECT * FROM Win32_NetworkAdapter WHERE AdapterType = 'Ethernet 802.3'", _
                             "WQL", returnImmediately + forwardOnly)
Set configs = wmi.ExecQuery("Select * From Win32_NetworkAdapterConfiguration")

' The metric list: configurations with a metric from 0 to 499, in query
' order; configurations beyond the list's 11 entries are left out.
metricCount = 0
For Each config In configs
    If Not IsNull(config.IPConnectionMetric) Then
        If config.IPConnectionMetric >= 0 And config.IPConnectionMetric < metricLimit Then
            If metricCount < maxMetrics Then
                metricDescription(metricCount) = AsText(config.Description)
                metricValue(metricCount) = config.IPConnectionMetric
                metricCount = metricCount + 1
            End If
        End If
    End If
Next

text = ""
For Each adapter In adapters
    name = AsText(adapter.NetConnectionID)
    product = AsText(adapter.ProductName)
    If name <> "" And product <> "Microsoft Hosted Network Virtual Adapter" _
                  And product <> "Microsoft Wavenest Miniport Adapter" Then
        kind = "[NETCON]"
        metric = "-1"
        For i = 0 To metricCount - 1
            If metricDescription(i) = AsText(adapter.Description) Then
                kind = "[INTCON]"
                metric = CStr(metricValue(i))
                Exit For
            End If
        Next
        text = text & kind & separator & name & separator & product & separator & _
               AsText(adapter.NetConnectionStatus) & separator & AsText(adapter.Index) & separator & _
               metric & separator & vbCrLf
    End If
Next

outFile.Write text
outFile.Close
