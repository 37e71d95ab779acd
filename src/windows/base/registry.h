// Values and keys of the registry. An empty value name means the key's default value.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "foundation/text.h"

namespace brellin::win {

struct RegistryKey {
  RegistryKey Child(TextView name) const { return {root, Concat(path, u"\\", name)}; }

  // Nothing when the key or the value is missing, or the value has another type.
  std::optional<Text> ReadText(TextView name) const;
  std::optional<std::string> ReadBytes(TextView name) const;

  // Both create the key when it is missing.
  void WriteText(TextView name, TextView text) const;
  void WriteBytes(TextView name, std::string_view bytes) const;

  // Removes the key with everything below it, if it exists.
  void Remove() const;

  HKEY root;
  Text path;
};

}  // namespace brellin::win
