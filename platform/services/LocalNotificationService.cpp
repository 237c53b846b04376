/*
 * A service that is destroyed while installed resets current to null.
 */
#include "platform/services/LocalNotificationService.h"

namespace platform {

LocalNotificationService::~LocalNotificationService() {
    Uninstall(this);
}

} // namespace platform
