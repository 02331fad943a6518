#pragma once
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability r);

// How the internet can be reached right now, from the kernel's routing tables and interfaces
// under `root` ("/" on a real system; tests pass a folder holding proc/net and sys/class/net).
// The internet is reachable through an interface that is up and carries a default route; a
// cellular modem (wwan, ppp, raw-IP) counts as carrier data, anything else (cable, Wi-Fi,
// tunnels) as the local-area network, which wins when both are there.
NetworkReachability ReadReachability(const std::string& root = "/");

}  // namespace engine
