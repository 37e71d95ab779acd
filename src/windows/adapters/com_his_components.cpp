#include "windows/adapters/com_his_components.h"

#include "windows/adapters/ado_database.h"

namespace brellin::win {

void ComHisComponents::Create() {
  if (components_.gobjComlib) return;
  components_ = {
      .gobjComlib = Object::Create(u"qv9Comlib.clsComlib"),
      .gobjCommfun = Object::Create(u"qv9Comlib.clsCommfun"),
      .gobjControl = Object::Create(u"qv9Comlib.clsControl"),
      .gobjDatabase = Object::Create(u"qv9Comlib.clsDatabase"),
      .gobjPrintMode = Object::Create(u"qv9PrintMode.qvPrintMethod"),
      .gobjReport = Object::Create(u"qv9Report.clsReport"),
  };
}

int32_t ComHisComponents::ErrCenter() { return components_.gobjComlib.Call(u"ErrCenter").ToLong(); }

void ComHisComponents::SQLTest(TextView product, TextView caption, TextView statement) {
  components_.gobjComlib.Call(u"SQLTest", {product, caption, statement});
}

void ComHisComponents::SQLTest() { components_.gobjComlib.Call(u"SQLTest"); }

void ComHisComponents::IniPrintMode(DatabaseConnection& connection, TextView database_user) {
  components_.gobjPrintMode.Call(u"IniPrintMode", {AdoObjectOf(connection).get(), database_user});
}

}  // namespace brellin::win
