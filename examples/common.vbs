' What the examples share. scripts/demo joins this file, kiosk.vbs, his_desk.vbs and demo.vbs into one
' script, and converts it to GBK for cscript.
Option Explicit

' Stands in for the people at the card reader. A real kiosk has no such object.
Dim sandbox
Set sandbox = CreateObject("Sandbox.Control")

' On Windows, WScript.Echo will do. Wine's prints GBK, and crashes on Chinese unless it has a console.
Sub Say(text)
    sandbox.Print text
End Sub

Sub Heading(text)
    Say ""
    Say "=== " & text
End Sub

Sub Fail(reason)
    Say "FAILED: " & reason
    WScript.Quit 1
End Sub

Sub Expect(what, actual, expected)
    If CStr(actual) <> CStr(expected) Then Fail what & " is """ & actual & """, not """ & expected & """"
End Sub

Sub ExpectAmount(what, actual, expected)
    If Abs(CDbl(actual) - CDbl(expected)) > 0.001 Then Fail what & " is " & actual & ", not " & expected
End Sub
