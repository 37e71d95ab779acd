// What Brellin.dll shows to COM. The embedded type library, the registration and late binding all follow this
// one description.
#pragma once

#include <ole2.h>

#include <span>
#include <vector>

#include "foundation/text.h"

namespace brellin::win {

inline constexpr GUID kTypeLibraryId = {
    0xFC8C996E, 0x1474, 0x4891, {0xB3, 0xF4, 0x0F, 0x03, 0x57, 0x00, 0xAF, 0x4A}};
inline constexpr WORD kTypeLibraryMajor = 1;
inline constexpr WORD kTypeLibraryMinor = 0;

struct ParameterInfo {
  // Left out, a parameter is zero or the empty text; kDefaulted also declares that value as its default.
  enum Presence { kRequired, kOptional, kDefaulted };

  TextView name;
  VARTYPE type;
  bool by_reference;
  Presence presence;
};

struct MemberInfo {
  TextView name;
  VARTYPE result;  // VT_VOID for none.
  std::vector<ParameterInfo> parameters;
  INVOKEKIND kind = INVOKE_FUNC;
};

// A creatable class with its one dual interface, which has the class's name after an underscore.
struct ClassInfo {
  Text ProgId() const;

  // The two halves of a property share their id. DISPID_UNKNOWN when there is no such member.
  DISPID IdOf(TextView member_name) const;

  // The distance in bytes of one of `members` from the start of the vtable.
  size_t VtableOffset(const MemberInfo& member) const;

  TextView name;
  CLSID class_id;
  IID interface_id;
  std::vector<MemberInfo> members;  // In slot order.
};

const ClassInfo& KioskClassInfo();
const ClassInfo& PluginClassInfo();
std::span<const ClassInfo* const> AllClasses();

}  // namespace brellin::win
