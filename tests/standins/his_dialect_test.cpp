#include "his_fixture.h"

namespace brellin::standin {
namespace {

class HisDialect : public HisFixture {
 protected:
  struct Case {
    std::string sql;
    std::string expected;
    std::vector<Value> binds{};
  };

  void ExpectRows(const std::vector<Case>& cases) {
    for (const Case& each : cases) {
      try {
        EXPECT_EQ(Show(connection->Query(Sql(each.sql, each.binds))), each.expected) << each.sql;
      } catch (const Error& error) {
        ADD_FAILURE() << each.sql << "\n" << ToUtf8(error.description);
      }
    }
  }
};

TEST_F(HisDialect, ComputesInDecimalAndHasNoEmptyText) {
  ExpectRows({
      {"select 7/2, 100.1 - 100, 1.1 * 3, Round(2.675, 2), Round(10/3, 4), -1 - -2 from dual",
       "3.5,0.1,3.3,2.68,3.3333,1"},
      {"select Sum(x) from (select 100.1 x from dual union all select -100 from dual)", "0.1"},
      {"select Nvl('', 'a'), Nvl(?, 'b'), Nvl(Substr('abc', 9), 'c'), 'd' || null || 0.5 from dual",
       "'a','b','c','d.5'",
       {u""}},
      {"select 1 from dual where ? = ?", "", {u"", u""}},
      {"select Decode(null, 1, 'a', null, 'b'), Decode('2', 1, 'a', 2, 'b'), Decode(3, 1, 'a') from dual",
       "'b','b',null"},
      {"select To_Number(Substr(m, Instr(m, ':') + 1), 'fm9999990.00') from "
       "(select Qv_Actualmoney('普通', 1, 1, 2.5) m from dual)",
       "2.5"},
      {"select 姓名 from 病人信息 where Nvl(门诊号, 0) = ?", "'张示例'", {u"020001.0"}},
      {"select case when (1 + 1) * 2 = 4 and ('a' like 'A' or 2 between 1 and 3) then 'y' end from dual",
       "'y'"},
  });
}

TEST_F(HisDialect, KeepsDatesAndTextsApart) {
  ExpectRows({
      {"select sysdate, To_Char(sysdate, 'yyyy-mm-dd hh24:mi:ss'), Sign(Trunc(sysdate) - sysdate) from dual",
       "#2025-03-24 10:38:59#,'2025-03-24 10:38:59',-1"},
      {"select Trunc(?) + 1 - 1/86400 from dual", "#2025-03-24 23:59:59#", {Now()}},
      {"select Max(d) from (select 出生日期 d from 病人信息)", "#1992-03-08 00:00:00#"},
      {"select To_Date(? || ' ' || ?, 'YYYY-MM-DD hh24:mi:ss') from dual",
       "#2024-02-29 08:05:00#",
       {u"2024-02-29", u"08:05:00"}},
      {"select Qv_Age_Calc(0, 出生日期, sysdate) from 病人信息 where 病人id < 1003", "'44岁';'33岁'"},
  });
  EXPECT_EQ(Show(connection->QueryCursor(Sql("QVTOOLS.B_Public.Get_Current_Date"))), "#2025-03-24 10:38:59#");
}

TEST_F(HisDialect, JoinsOuterTables) {
  ExpectRows({
      {"select a.病人id, c.预交余额, b.序号 from 病人余额 c, 病人信息 a, 保险类别 b where a.病人id = c.病人id(+) "
       "and c.性质(+) = 1 and a.险类 = b.序号(+) and a.病人id > ? order by 1",
       "1002,5,450;1003,null,450;1004,null,null",
       {1001}},
      {"select k.名称, d.* from (select 名称 from 保险支付大类 where 险类 = ?) d, 保险支付大类 k, 保险支付项目 p "
       "where k.名称 = d.名称(+) and p.大类id = k.id(+) and p.收费细目id in (?, 604) order by p.收费细目id",
       "'药品',null;null,null",
       {999, 601}},
      {"select count(*) from dual where exists "
       "(select 1 from 病人信息 a, 病人余额 c where a.病人id = c.病人id(+) and c.病人id is null)",
       "1"},
      {"select count(*), count(c.病人id) from 病人信息 a left join 病人余额 c on c.病人id = a.病人id", "4,2"},
  });
}

TEST_F(HisDialect, NumbersOrdersAndSplitsRows) {
  ExpectRows({
      {"select rownum, 病人id from 病人信息 where 病人id < 1003 order by 病人id desc", "2,1002;1,1001"},
      {"select * from (select 病人id from 病人信息 order by 门诊号 desc) where rownum < 3", "1004;1003"},
      {"select rownum, n from (select 门诊号 n from 病人信息 order by n desc nulls last) where rownum = 1",
       "1,20003"},
      {"select 1 from 病人信息 where rownum = 2", ""},
      {"select 2 as 序号, '' as NO from dual union all select 1, 'x' from dual order by 序号",
       "1,'x';2,null"},
      {"select distinct * from table(f_str2list2(?))", "'b';'a\"'", {u"b,a\",b"}},
      {"select * from table(f_str2list2(?)) t", "", {u""}},
      {"select Sum(实收金额) from 门诊费用记录 where NO in (select C2 from table(f_str2list2(?)))",
       "126.5",
       {u"A0000001,A0000002"}},
      {"select user, Terminal from V$session where Audsid = Userenv('sessionid')", "'KIOSK','KIOSK-01'"},
  });
}

TEST_F(HisDialect, RefusesWhatOracleRefuses) {
  const std::vector<Case> cases = {
      {"select 1/0 from dual", "ORA-01476"},
      {"select 1 from 病人信息 where 病人id = ?", "ORA-01722", {u"1,2"}},
      {"select To_Number('1.234', 'fm990.00') from dual", "ORA-01722"},
      {"select To_Date('2025-02-30', 'yyyy-mm-dd') from dual", "ORA-01839"},
      {"select To_Date('2025-02-03 x', 'yyyy-mm-dd') from dual", "ORA-01830"},
      {"select 1 from dual where sysdate > ?", "ORA-00932", {u"2025-01-01"}},
      {"select ?, '?' from dual", "ORA-01036", {1, 2}},
      {"select ?, ? from dual", "ORA-01008", {1}},
      {"select 1 as x from dual where x = 1", "ORA-00904"},
      {"select ifnull(1, 2) from dual", "ORA-00904"},
      {"select 病人id from 病人信息, 病人余额", "ORA-00918"},
      {"select 1 from nowhere", "ORA-00942"},
      {"select 1 from dual limit 1", "ORA-00933"},
      {"select 1 from 病人信息 a, 病人余额 c where a.病人id = c.病人id(+) or 1 = 1", "ORA-01719"},
      {"Call nothing(?)", "ORA-06576", {1}},
      {"Call Qv_医保核对表_Insert(?)", "ORA-06553", {1}},
      {"select ? from dual", "3421", {Text(101, u'医')}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FailureOf([&] { connection->Query(Sql(each.sql, each.binds)); }), each.expected) << each.sql;
  }
}

}  // namespace
}  // namespace brellin::standin
