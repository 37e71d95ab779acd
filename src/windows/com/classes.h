// New objects of the two COM classes.
#pragma once

#include "windows/base/object.h"

namespace brellin::win {

ComPtr<IDispatch> CreateKioskObject();

// Raises when the HIS components cannot be created.
ComPtr<IDispatch> CreatePluginObject();

}  // namespace brellin::win
