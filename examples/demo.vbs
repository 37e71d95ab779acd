' A morning at the sample hospital: first at the kiosk, then at a desk of the HIS.

Const INSURED = "0", SELF_PAY = "1"

Sub SendUnknownRequest
    Heading "A request that Brellin does not know"
    Expect "resultMessage", Tag(Send("HELLO", ""), "resultMessage"), "未知请求！"
End Sub

Sub IdentifyPatients
    Dim patient
    Heading "Identification by medical card"
    Expect "hzxm", Tag(Identify("1", "880004"), "hzxm"), "周自费"

    Heading "Identification by social-security card"
    sandbox.StandAtReader "employee"
    patient = Identify("2", "")
    Expect "patid", Tag(patient, "patid"), "1001"
    Expect "ybye", Tag(patient, "ybye"), "500"

    Heading "Identification by insurance e-voucher"
    sandbox.StandAtReader "resident"
    Expect "patid", Tag(Identify("9", ""), "patid"), "1002"

    Heading "Identification by health code"
    Expect "hzxm", Tag(Identify("8", "HC-EMPLOYEE"), "hzxm"), "张示例"
End Sub

' For an employee the sample platform's pooled fund pays half, and his personal account half of the rest.
Sub ExpectInsured(quote, total, toCollect)
    Expect "bz", Tag(quote, "bz"), "医保报销"
    ExpectAmount "zje", Tag(quote, "zje"), total
    ExpectAmount "tcjj", Tag(quote, "tcjj"), total / 2
    ExpectAmount "ysje", Tag(quote, "ysje"), toCollect
End Sub

Sub ExpectCharged(bill)
    ExpectAmount "the lowest state of " & bill, _
                 sandbox.HisValue("Select Min(记录状态) From 门诊费用记录 Where NO = '" & bill & "'"), 1
End Sub

Sub PayAtKiosk
    Heading "An insured bill with drug, herbal and material rows"
    ExpectInsured PayBills("1001", "A0000001", INSURED), 96.5, 24.13
    ExpectCharged "A0000001"

    Heading "A self-paid bill"
    Expect "ysje", Tag(PayBills("1004", "A0000005", SELF_PAY), "ysje"), "30.00"
    ExpectCharged "A0000005"
End Sub

Sub RegisterAtKiosk
    Dim quote
    Heading "A new insured registration"
    quote = QuoteRegistration("1001", "101", "12", "", INSURED)
    ExpectInsured quote, 12, 3
    ExpectCharged Tag(Register("1001", quote, "101", Tag(quote, "hx"), Tag(quote, "jlid"), INSURED), "ghxh")

    Heading "A self-paid registration"
    quote = QuoteRegistration("1004", "102", "8", "", SELF_PAY)
    ExpectAmount "ysje", Tag(quote, "ysje"), 8
    ExpectCharged Tag(Register("1004", quote, "102", Tag(quote, "hx"), Tag(quote, "jlid"), SELF_PAY), "ghxh")

    Heading "An insured reservation: number 1 of clinic record 1031"
    quote = QuoteRegistration("1001", "103", "", "R0000001", INSURED)
    ExpectInsured quote, 15, 3.75
    Expect "ghxh", Tag(Register("1001", quote, "103", "1", "1031", INSURED), "ghxh"), "R0000001"
    ExpectCharged "R0000001"
End Sub

Sub WorkAtDesk
    Heading "The HIS desk: a bill"
    OpenDesk
    BeginVisit 1001
    ChargeBill 1001, "A0000002", 700002

    Heading "The HIS desk: a registration"
    BeginVisit 1002
    SettleRegistration 700001

    Heading "The HIS desk: a balance and an item's coverage"
    ExpectAmount "the balance", Balance(1003), 100
    Expect "the coverage", Coverage(1001, 605, 30), "1;1;24;YB605;;"
    CloseDesk
End Sub

Sub Main
    SendUnknownRequest
    IdentifyPatients
    PayAtKiosk
    RegisterAtKiosk
    WorkAtDesk
    Expect "the number of the platform's settlements", sandbox.PlatformSettlements, 5
End Sub

On Error Resume Next
Main
If Err.Number <> 0 Then Fail "error " & Hex(Err.Number) & " of " & Err.Source & ": " & Err.Description
Say vbCrLf & "Every answer was the expected one."
