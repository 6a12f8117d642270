/*
 * Frees a liveness token once its last holder lets go.
 */
#include "engine/core/Object.h"

namespace engine::detail {

void LifeToken::Release() {
  if (--holders == 0) delete this;
}

}  // namespace engine::detail
