// What all kiosk transaction handlers do alike, around their own work.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/error.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

inline constexpr TextView kBeforeLastSql = u",前一次SQL:";

// How a routine names itself in the error log.
struct ErrorLogLabels {
  TextView 出错对象;
  TextView 事件对象;
  TextView before_sql = kBeforeLastSql;
};

struct HandlerLabels {
  ErrorLogLabels error_log;
  TextView answer_caption;
};

// Checks the connection, runs `work` and answers with the result block that it returns, or with the message
// of whatever it raises. Returns 1.
int16_t RunHandler(Gateway& gateway, const HandlerLabels& labels, Text& OutXml,
                   const std::function<Text()>& work);

// The text of request/params/`name`. A missing element raises.
Text RequestParameter(const KioskRequestState& request, TextView name);

// The HIS's procedures put what the user should read between two markers. Without one it is the whole text.
Text UserMessage(const Error& error);

// Writes the error, with the last statement, to the error log.
void LogFailure(Gateway& gateway, const ErrorLogLabels& labels, const Error& error);

// A handler's transaction. RunHandler rolls back one that is left open; that never raises.
void BeginHandlerTransaction(Gateway& gateway);
void CommitHandlerTransaction(Gateway& gateway);
void RollBackHandlerTransaction(Gateway& gateway);

}  // namespace brellin
