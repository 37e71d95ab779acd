// Builds the next message to the platform: InitJsonHead, then AddInput, then CallInsurePlatform.
#pragma once

#include <initializer_list>
#include <utility>

#include "foundation/json.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

using JsonTexts = std::initializer_list<std::pair<TextView, TextView>>;

enum class HeaderClock { kServer, kServerElseWorkstation };

// Starts `gobjJsonHead` with a new `gstrMsgId` and an empty input. False after a message box; the reason is
// then in `gstrInsureErr`.
bool InitJsonHead(Gateway& gateway, TextView infno, TextView insuplc_admdvs,
                  HeaderClock clock = HeaderClock::kServer);

// The same for the insured area of the current patient.
bool InitPatientMessage(Gateway& gateway, TextView infno);

// The message's input object.
const Json& MessageInput(const Gateway& gateway);

// Adds an object to the input and returns it. Its texts lose their apostrophes.
Json AddInput(Gateway& gateway, TextView name, JsonTexts members);

// Adds the texts as they stand.
void AddTexts(const Json& object, JsonTexts members);
Json JsonObjectOf(JsonTexts members);

// The output object of the last answer. Raises when there is none.
Json AnswerOutput(const Gateway& gateway);

}  // namespace brellin
