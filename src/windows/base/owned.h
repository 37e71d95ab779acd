#pragma once

#include <memory>
#include <type_traits>

namespace brellin::win {

template <auto Release>
struct Releaser {
  void operator()(auto* resource) const { Release(resource); }
};

// A handle or pointer that is given back with the function `Release`, as in Owned<HKEY, RegCloseKey>.
template <typename Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<Release>>;

}  // namespace brellin::win
