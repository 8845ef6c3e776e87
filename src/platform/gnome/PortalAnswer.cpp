/*
 * Stores the answer before releasing the semaphore, so a successful wait() sees both values
 * complete.
 */
#include "platform/gnome/PortalAnswer.h"

namespace morvane {

void PortalAnswer::onResponse(uint response, const QVariantMap& results) {
  response_ = response;
  results_ = results;
  arrived_.release();
}

}  // namespace morvane
