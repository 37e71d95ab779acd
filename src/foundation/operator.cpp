/*
 * Looks up the person and default department behind the connection's login user and copies them
 * into the shared `UserInfo`. One catch surrounds the query, the trace entry and the copying, so a
 * failure in any of them ends the load quietly.
 */
#include "foundation/operator.h"

#include "foundation/database.h"

namespace brellin {

void GetUserInfo(His& his, Logs& logs) {
  constexpr TextView kQuery =
      u"Select P.id As ID, P.编号, P.姓名, M.部门ID, D.名称 As 部门名称, U.用户名"
      u" From 上机人员表 U, 人员表 P, 部门表 D, 部门人员 M"
      u" Where U.人员id = P.id And P.ID = M.人员ID And M.部门id = D.id And M.缺省 = 1 And U.用户名 = User";
  try {
    const RecordSet person = OpenSQLRecord(his, kQuery, u"Get Userinfo");
    logs.WriteTraceLog(u"【初始化人员】", kQuery);
    // The joins give no row for a user without a default department.
    if (RecordIsEmpty(person)) return;

    Operator& user = his.UserInfo;
    user.ID = person[u"ID"].ToLong();
    user.编号 = person[u"编号"].ToText();
    user.部门ID = person[u"部门ID"].IsNull() ? 0 : person[u"部门ID"].ToLong();
    user.姓名 = person[u"姓名"].TextOrEmpty();
    user.部门名称 = person[u"部门名称"].ToText();
    user.用户名 = person[u"用户名"].ToText();
  } catch (...) {
    // An operator who was not loaded shows as an empty name in messages and rows.
  }
}

}  // namespace brellin
