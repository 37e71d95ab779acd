#include "gateway/code_lookups.h"

#include "foundation/database.h"

namespace brellin {

std::optional<Doctor> GetDoctorCode(His& his, TextView name) {
  constexpr TextView kCaption = u"取医生编码";
  const Text mapping = OpenSQLRecord(his, u"select qvmx_fun_获取人员信息([1]) as 人员信息 from dual ",
                                     kCaption, name)[u"人员信息"]
                           .TextOrEmpty();
  if (!mapping.empty()) return Doctor{Piece(mapping, u'|', 0), Piece(mapping, u'|', 1)};

  const RecordSet person =
      OpenSQLRecord(his, u"select 编号,姓名 from 人员表 where 姓名=[1] ", kCaption, name);
  if (!RecordIsEmpty(person)) return Doctor{person[u"编号"].ToText(), person[u"姓名"].ToText()};

  his.ports.dialogs.Show(Concat(u"【", name, u"】可能没有进行国家医师编码对照或者填写，不能继续。"),
                         Dialogs::kSystemModal, u"医生检查");
  return std::nullopt;
}

std::optional<Department> GetDeptCode(His& his, int32_t id) {
  constexpr TextView kCaption = u"取科室编码";
  const Text mapping =
      OpenSQLRecord(his, u"select qvmx_fun_获取科别([1]) as 科室信息 from dual", kCaption, id)[u"科室信息"]
          .TextOrEmpty();
  if (!mapping.empty()) {
    return Department{Piece(mapping, u'|', 0), Piece(mapping, u'|', 1), Piece(mapping, u'|', 2)};
  }

  const RecordSet row =
      OpenSQLRecord(his, u"select A.ID,A.名称,A.编码 As 中心编码 from 部门表 A where A.ID=[1]", kCaption, id);
  if (!RecordIsEmpty(row)) {
    return Department{row[u"中心编码"].ToText(), row[u"名称"].ToText(), Nvl(row[u"中心编码"])};
  }

  his.ports.dialogs.Show(u"科室没有进行对照，请先对照之后在进行业务操作。", Dialogs::kSystemModal,
                         u"部门检查");
  return std::nullopt;
}

}  // namespace brellin
