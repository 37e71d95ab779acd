' A cashier's desk of the HIS. It drives Brellin.clsI_YNZHYB on its own connection, in its own transactions.

Const INSURANCE_TYPE = 450

Dim his, plugin

' Prints a call and passes its result on.
Function Shown(member, result)
    Dim text
    text = result
    If VarType(result) = vbString Then text = """" & result & """"
    If VarType(result) = vbBoolean Then
        If result Then text = "True" Else text = "False"
    End If
    Say "--> " & member & vbCrLf & "<-- " & text
    Shown = result
End Function

Sub OpenDesk
    Set his = CreateObject("ADODB.Connection")
    his.Open sandbox.ConnectionString
    Set plugin = CreateObject("Brellin.clsI_YNZHYB")
    Expect "InitInsure", Shown("InitInsure", plugin.InitInsure(his, INSURANCE_TYPE)), True
End Sub

' The plugin reads no card itself: the patient's card must have been read at a kiosk.
Sub BeginVisit(patientId)
    Expect "Identify", Shown("Identify " & patientId, plugin.Identify(0, patientId, INSURANCE_TYPE)), ""
End Sub

Sub ChargeBill(patientId, bill, settlementId)
    Dim fees, funds, accountPayment, summary
    Set fees = his.Execute("Select 病人ID, 登记时间 As 结算时间, 开单人, 开单部门ID, 执行部门ID, NO, 序号, " & _
                           "收费细目ID, 实收金额, 数次 * 付数 As 数量, 收费类别, 标准单价 As 单价 " & _
                           "From 门诊费用记录 Where NO = '" & bill & "' Order By 序号")
    Expect "ClinicPreSwap", Shown("ClinicPreSwap " & bill, plugin.ClinicPreSwap(fees, funds, INSURANCE_TYPE)), True
    Say "    " & funds
    accountPayment = FundAmount(funds, "个人帐户")

    ' The HIS writes its own rows first; the plugin finds the patient by them, and adds its records.
    his.BeginTrans
    his.Execute "Update 门诊费用记录 Set 记录状态 = 1, 结帐ID = " & settlementId & " Where NO = '" & bill & "'"
    his.Execute "Insert Into 病人预交记录 (病人ID, 结帐ID, 结算方式, 金额) Values (" & _
                patientId & ", " & settlementId & ", '个人帐户', " & accountPayment & ")"
    Expect "ClinicSwap", Shown("ClinicSwap " & settlementId, _
                               plugin.ClinicSwap(settlementId, accountPayment, 0, 0, 0, INSURANCE_TYPE, summary)), True
    Say "    " & summary
    his.CommitTrans
End Sub

' Reads one fund of a summary such as "统筹支付:60.00;|个人帐户:40.00;".
Function FundAmount(funds, name)
    Dim item
    FundAmount = 0
    For Each item In Split(Replace(funds, ";", ""), "|")
        If InStr(item, name & ":") = 1 Then FundAmount = CDbl(Mid(item, Len(name) + 2))
    Next
End Function

' The HIS has already written the registration's fee rows under the settlement id.
Sub SettleRegistration(settlementId)
    his.BeginTrans
    Expect "RegistSwap", Shown("RegistSwap " & settlementId, plugin.RegistSwap(settlementId, 0, INSURANCE_TYPE)), True
    his.CommitTrans
End Sub

Function Balance(patientId)
    Balance = Shown("SelfBalance " & patientId, plugin.SelfBalance(patientId, "", 0, 0, INSURANCE_TYPE))
End Function

' Answers "covered;class id;covered amount;insurance code;;".
Function Coverage(patientId, itemId, amount)
    Coverage = Shown("GetItemInsure " & itemId, plugin.GetItemInsure(patientId, itemId, amount, True, INSURANCE_TYPE))
End Function

Sub CloseDesk
    Expect "EndInsure", Shown("EndInsure", plugin.EndInsure()), True
    Set plugin = Nothing
    his.Close
End Sub
