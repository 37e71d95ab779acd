/*
 * Takes only an ErrCenter result of 1 as yes, exceptions as no.
 */
#include "foundation/his.h"

namespace brellin {

bool ErrCenterAsksToRetry(const His& his) {
  try {
    return his.ports.components.ErrCenter() == 1;
  } catch (...) {
    return false;
  }
}

}  // namespace brellin
