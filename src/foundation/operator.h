#pragma once

#include "foundation/his.h"
#include "foundation/logs.h"

namespace brellin {

// Loads `UserInfo` for the connection's login user. Silent about failure: the fields that it did not reach
// keep their values.
void GetUserInfo(His& his, Logs& logs);

}  // namespace brellin
