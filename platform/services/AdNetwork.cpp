/*
 * The destructor uninstalls the network, so Current() never returns a destroyed one.
 */
#include "platform/services/AdNetwork.h"

namespace platform {

AdNetwork::~AdNetwork() {
    Uninstall(this);
}

} // namespace platform
