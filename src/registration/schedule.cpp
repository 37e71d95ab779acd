/*
 * Finds free numbers of a clinic schedule and locks one for a new registration. WantedNumbers
 * turns the request's day and period into search bounds, and both CheckSchedule and LockNumber
 * search with them through FirstFreeNumber. CheckSchedule only looks, so that a sold-out or
 * finished clinic is refused early; LockNumber searches again and claims its find with a
 * conditional update. Between the two calls the number may go to somebody else, which is why the
 * update's row count decides and not the search.
 */
#include "registration/schedule.h"

#include <algorithm>

#include "foundation/database.h"

namespace brellin::registration {
namespace {

constexpr TextView kTerminalQuery =
    u"Select Terminal as 机器名 From V$session Where Audsid = Userenv('sessionid')";

TextView TimeOfPeriod(TextView sjd) {
  // From 08:00:00-08:30:00 this takes 08:30:00, the end of the period. The start is capped at the
  // text's size because substr throws beyond it; a shorter text gives an empty time, which
  // WantedNumbers then rejects.
  constexpr size_t kStart = 9;
  constexpr size_t kLength = 8;
  return sjd.substr(std::min(kStart, sjd.size()), kLength);
}

// The first of the wanted numbers that is free, in the given order.
RecordSet FirstFreeNumber(His& his, const WantedNumbers& wanted, TextView columns, TextView order) {
  // Oracle numbers rows before it sorts them, so the ordering sits in the inner query and Rownum =
  // 1 outside it.
  const Text sql = Concat(u"Select * From (Select ", columns,
                          u" From 临床出诊号源 a, 临床出诊记录 b, 临床出诊序号控制 c"
                          u" Where a.ID = b.号源id And b.ID = c.记录ID And Nvl(c.挂号状态, 0) = 0"
                          u" And a.号码 = [1] And b.出诊日期 = [2]",
                          wanted.not_ending_before ? u" And c.终止时间 >= [3]" : u"", u" Order By ", order,
                          u") Where Rownum = 1");
  // Without a period the query has no [3], and the day merely fills the argument's place.
  return OpenSQLRecord(his, sql, u"获取安排信息", wanted.hm, wanted.day,
                       wanted.not_ending_before.value_or(wanted.day));
}

// Nothing when none is free.
std::optional<LockedNumber> LowestFreeNumber(Gateway& gateway, const WantedNumbers& wanted) {
  const RecordSet free = FirstFreeNumber(gateway.his, wanted, u"b.id As 记录ID, c.序号", u"c.序号");
  if (wanted.not_ending_before) gateway.logs.WriteTraceLog(u"【获取号序】", gateway.his.gstrSQL);
  if (RecordIsEmpty(free)) return std::nullopt;
  // A row numbered 0 counts as sold out and is never offered for locking.
  if (free[u"序号"].ToDouble() == 0) Refuse(u"该安排的号已挂完！");
  return LockedNumber{free[u"序号"].ToText(), free[u"记录ID"].ToText()};
}

// False when somebody else was quicker.
bool TryLock(Gateway& gateway, const LockedNumber& number) {
  Logs& logs = gateway.logs;
  logs.WriteTraceLog(u"【获取号序成功】", Concat(number.hx, u"记录id", number.jlid));
  logs.WriteTraceLog(u"【获取机器】", kTerminalQuery);
  const Text terminal = TerminalName(gateway.his);
  logs.WriteTraceLog(u"【获取机器】", u"成功");

  constexpr TextView kLock =
      u"Update 临床出诊序号控制 Set 挂号状态 = 5, 锁号时间 = Sysdate, 操作员姓名 = ?, 工作站名称 = ?, 备注 = '自助机锁号'"
      u" Where 记录ID = ? And 序号 = ? And Nvl(挂号状态, 0) = 0";
  logs.WriteTraceLog(u"【锁号】", kLock);
  // The update repeats the test for a free number. When two kiosks have found number 7, the first
  // sets its state to 5 and the second then changes 0 rows, which makes this false.
  return ExecuteSQL(gateway.his, kLock, {gateway.his.UserInfo.姓名, terminal, number.jlid, number.hx}) != 0;
}

}  // namespace

WantedNumbers::WantedNumbers(const RegPreIn& in) : hm(in.hm), day(ToDateTime(in.sj)) {
  // The day is compared with 出诊日期 for equality, so a time of day in it is an error.
  if (day != day.Date()) throw Error(Fault::kTypeMismatch, Concat(u"【", in.sj, u"】不是日期"));
  if (in.sjd.empty()) return;
  not_ending_before = DateTime::Parse(Concat(day.ToDateText(), u" ", TimeOfPeriod(in.sjd)));
  // Formatting the time back catches text that may parse but is not written as HH:mm:ss: 8:30
  // would come back as 08:30:00 and is refused.
  if (!not_ending_before || not_ending_before->Format(u"HH:mm:ss") != TimeOfPeriod(in.sjd)) {
    throw Error(Fault::kTypeMismatch, Concat(u"【", in.sjd, u"】不是时间段"));
  }
}

Text CheckSchedule(Gateway& gateway, const WantedNumbers& wanted) {
  const RecordSet free =
      FirstFreeNumber(gateway.his, wanted, u"a.号码, b.终止时间, Sign(b.终止时间 - Sysdate) As 挂号结束时间",
                      u"c.终止时间, c.序号");
  gateway.logs.WriteTraceLog(u"【获取号序】", gateway.his.gstrSQL);
  if (RecordIsEmpty(free)) Refuse(u"未找到号源信息，传入排班序号为【", wanted.hm, u"】！");
  const Value& time_left = free[u"挂号结束时间"];
  // Sign gives -1 once the clinic's end has passed by the database's clock. The exact end gives 0
  // and still passes, as does a clinic without an end time.
  if (!time_left.IsNull() && time_left.ToDouble() < 0) {
    Refuse(u"所选的号源已停止挂号，该号源到期时间【", free[u"终止时间"].ToText(), u"】！");
  }
  gateway.logs.WriteTraceLog(u"【赋值】", u"成功");
  return free[u"号码"].ToText();
}

LockedNumber LockNumber(Gateway& gateway, const WantedNumbers& wanted) {
  // A number that is offered again after it was lost cannot be locked at all; trying on would never end.
  std::optional<LockedNumber> lost;
  // If number 7 is lost and the next search finds 8, then 8 is tried; if it finds 7 again, the
  // loop ends in the refusal.
  for (auto free = LowestFreeNumber(gateway, wanted); free && free != lost;
       free = LowestFreeNumber(gateway, wanted)) {
    if (TryLock(gateway, *free)) return *free;
    lost = free;
  }
  Refuse(u"当日挂号锁号失败！");
}

DateTime NumberStartTime(His& his, TextView jlid, TextView hx, TextView caption) {
  return OpenSQLRecord(his, u"Select 开始时间 From 临床出诊序号控制 Where 记录id = [1] And 序号 = [2]",
                       caption, jlid, hx)[u"开始时间"]
      .ToDateTime();
}

Text TerminalName(His& his) {
  // A session without a terminal name gives an empty text, so it does not keep a number from being
  // locked.
  return OpenSQLRecord(his, kTerminalQuery, u"获取单据号")[u"机器名"].TextOrEmpty();
}

}  // namespace brellin::registration
