' A self-service kiosk. It needs one object and one method: Brellin.clsBrellin and its fRun.

Dim brellin, requestCount

' Sends one transaction and returns the answer's XML.
Function Send(tranCode, params)
    Dim request, answer
    If IsEmpty(brellin) Then Set brellin = CreateObject("Brellin.clsBrellin")
    requestCount = requestCount + 1
    request = "<request>" & vbCrLf & _
              "  <timestamp>" & Now & "</timestamp>" & vbCrLf & _
              "  <requestid>" & requestCount & "</requestid>" & vbCrLf & _
              "  <params>" & vbCrLf & params & "  </params>" & vbCrLf & _
              "</request>"

    Say "--> " & tranCode & vbCrLf & request
    brellin.fRun tranCode, request, answer
    Say "<--" & vbCrLf & answer
    Send = answer
End Function

' The same, for a transaction that must succeed. fRun's own result only says whether a handler ran.
Function Succeed(tranCode, params)
    Dim answer
    answer = Send(tranCode, params)
    Expect "resultCode", Tag(answer, "resultCode"), "0"
    Succeed = answer
End Function

' Every parameter of a transaction must be present, even when it is empty.
Function Param(name, value)
    Dim escaped
    escaped = Replace(Replace(value, "&", "&amp;"), "<", "&lt;")
    Param = "    <" & name & ">" & escaped & "</" & name & ">" & vbCrLf
End Function

' The text of an answer's element. On Windows use MSXML2.DOMDocument, which Wine's cscript cannot create.
Function Tag(answer, name)
    Dim first, last, text
    first = InStr(answer, "<" & name & ">")
    If first = 0 Then Fail "the answer has no " & name
    first = first + Len(name) + 2
    last = InStr(first, answer, "</" & name & ">")
    text = Mid(answer, first, last - first)
    Tag = Replace(Replace(Replace(text, "&lt;", "<"), "&gt;", ">"), "&amp;", "&")
End Function

' cardtype: 1 medical card, 2 social-security card, 8 health code, 9 insurance e-voucher.
' For 2 and 9 the platform's library reads the credential itself, and cardno stays empty.
Function Identify(cardtype, cardno)
    Identify = Succeed("BMZXX010", Param("cardno", cardno) & Param("cardtype", cardtype) & _
                                   Param("sfzh", "") & Param("hzxm", "") & Param("phone", ""))
End Function

' zfjsbz: "0" insured, "1" self-pay. The pre-settlement says what to collect (ysje); the settlement reports
' the payment, and must follow on the same thread. Returns the pre-settlement's answer.
Function PayBills(patid, bills, zfjsbz)
    Dim quote
    quote = Succeed("BMZJF001", Param("patid", patid) & Param("cfxhhj", bills) & Param("czksfbz", "0") & _
                                Param("zfjsbz", zfjsbz) & Param("ybrc", ""))

    Succeed "BMZJF002", Param("patid", patid) & Param("sjh", Tag(quote, "sjh")) & _
                        Param("zje", Tag(quote, "zje")) & Param("ybzf", Tag(quote, "ybzf")) & _
                        Payment(quote, "蔚珂微信") & Param("czksfbz", "0") & Param("zfjsbz", zfjsbz) & _
                        Param("ybrc", "") & Param("jysm", "门诊缴费")
    PayBills = quote
End Function

' Locks a number of today's schedule hm, or prices the reservation yyxh.
Function QuoteRegistration(patid, hm, price, yyxh, zfjsbz)
    Dim today
    today = Year(Date) & "-" & Right("0" & Month(Date), 2) & "-" & Right("0" & Day(Date), 2)
    QuoteRegistration = Succeed("BDRGH001", Param("patid", patid) & Param("ksdm", "") & Param("ksmc", "") & _
                                Param("ysdm", "") & Param("ysxm", "") & Param("hm", hm) & Param("sj", today) & _
                                Param("sjd", "") & Param("czksfbz", "0") & Param("zfjsbz", zfjsbz) & _
                                Param("price", price) & Param("yyxh", yyxh))
End Function

' hx and jlid are the number and its clinic record: the quote's, or the reservation's.
Function Register(patid, quote, hm, hx, jlid, zfjsbz)
    Register = Succeed("BDRGH002", Param("patid", patid) & Param("ghxh", Tag(quote, "ghxh")) & _
                       Param("hx", hx) & Param("hm", hm) & Param("jlid", jlid) & _
                       Param("zje", Tag(quote, "zje")) & Param("ybzf", Tag(quote, "ybzf")) & _
                       Payment(quote, "1") & Param("ptlsh", "") & Param("czksfbz", "0") & Param("zfjsbz", zfjsbz))
End Function

' Here a real kiosk takes the patient's money. The paytype "0" says that there was nothing to collect.
Function Payment(quote, channel)
    Dim amount, paytype
    amount = Tag(quote, "ysje")
    paytype = channel
    If CDbl(amount) = 0 Then paytype = "0"
    Payment = Param("ysje", amount) & Param("paytype", paytype) & Param("paymoney", amount) & _
              Param("paylsh", "PAY" & requestCount) & Param("paytime", CStr(Now))
End Function
