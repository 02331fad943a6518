/*
 * Works out from Linux's proc and sysfs text files whether a default route leads out, and over
 * what kind of link. ReadReachability gathers the interfaces that hold such a route, skips those
 * that are not up and classifies the rest. Files that cannot be read give empty text or zero
 * instead of an error, so without routing tables the answer is NotReachable. Nothing is cached:
 * each call reads the files again.
 */
#include "engine/platform/Network.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT: "unreachable" placeholder routes
constexpr unsigned kIfUp = 0x1, kIfRunning = 0x40;
constexpr int kArpPpp = 512, kArpRawIp = 519, kArpLoopback = 772;

enum class Link { Loopback, Cellular, Local };

std::string ReadFirstLine(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::string line;
  std::getline(f, line);
  return line;
}

unsigned long ParseNumber(const std::string& text, int base) {
  try {
    // stoul throws on empty or non-numeric text and on overflow; all of these become 0, which
    // reads as no flags set. In base 16 it also accepts a leading 0x.
    return std::stoul(text, nullptr, base);
  } catch (...) {
    return 0;
  }
}

// Interfaces holding an IPv4 or IPv6 default route.
std::set<std::string> DefaultRouteInterfaces(const std::filesystem::path& root) {
  // A set, so an interface with several default routes, or one in each family, is looked at once.
  std::set<std::string> out;
  std::ifstream v4(root / "proc/net/route");
  std::string line;
  std::getline(v4, line);  // column titles
  while (std::getline(v4, line)) {
    std::istringstream row(line);
    std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
    if (!(row >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    unsigned f = static_cast<unsigned>(ParseNumber(flags, 16));
    // Destination and mask must both be zero: a zero destination with a longer mask covers only
    // part of the address space. Flags "0003" parse to 3, which has the up bit and not the reject
    // bit, so that route counts.
    if (dest == "00000000" && mask == "00000000" && (f & kRouteUp) && !(f & kRouteReject)) out.insert(iface);
  }
  std::ifstream v6(root / "proc/net/ipv6_route");  // no title line
  while (std::getline(v6, line)) {
    std::istringstream row(line);
    std::string dest, prefix, src, srcPrefix, next, metric, refcnt, use, flags, iface;
    if (!(row >> dest >> prefix >> src >> srcPrefix >> next >> metric >> refcnt >> use >> flags >> iface)) continue;
    unsigned f = static_cast<unsigned>(ParseNumber(flags, 16));
    // The same test for IPv6, where the address is 32 hex digits without colons and the prefix
    // length is hex too.
    if (dest == std::string(32, '0') && prefix == "00" && (f & kRouteUp) && !(f & kRouteReject)) out.insert(iface);
  }
  return out;
}

bool IsUp(const std::filesystem::path& dev) {
  std::string state = ReadFirstLine(dev / "operstate");
  if (state == "up") return true;
  if (state.empty() && !std::filesystem::exists(dev)) return true;  // a routed interface sysfs does not show
  // Point-to-point links (ppp, tun) often report "unknown": trust the running flag.
  unsigned long flags = ParseNumber(ReadFirstLine(dev / "flags"), 16);
  // Flags of 0x1051 contain both 0x1 and 0x40, so the link is up; 0x1011 lacks 0x40 and is not.
  // Any other state, such as "down", fails whatever the flags say.
  return state == "unknown" && (flags & kIfUp) && (flags & kIfRunning);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Goes from the firmest evidence to the weakest: hardware type and DEVTYPE first, the interface's
// name last. Whatever matches nothing is Local.
Link Classify(const std::filesystem::path& dev, const std::string& name) {
  int type = static_cast<int>(ParseNumber(ReadFirstLine(dev / "type"), 10));
  if (type == kArpLoopback || name == "lo") return Link::Loopback;
  std::ifstream uevent(dev / "uevent");
  std::string devtype;
  for (std::string line; std::getline(uevent, line);)
    if (StartsWith(line, "DEVTYPE=")) devtype = line.substr(8);
  if (devtype == "wwan" || type == kArpPpp || type == kArpRawIp) return Link::Cellular;
  // Must come before the name check, so that a Wi-Fi device is Local even if its name starts with
  // one of the cellular prefixes.
  if (devtype == "wlan" || std::filesystem::exists(dev / "wireless")) return Link::Local;
  for (const char* p : {"wwan", "rmnet", "ccmni", "ppp"})
    if (StartsWith(name, p)) return Link::Cellular;
  return Link::Local;
}

}  // namespace

const char* ToString(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

NetworkReachability ReadReachability(const std::string& root) {
  const std::filesystem::path base(root.empty() ? "/" : root);
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const std::string& name : DefaultRouteInterfaces(base)) {
    // The name becomes a single path component below, so one that would lead to another directory
    // is skipped.
    if (name.find('/') != std::string::npos || name == "." || name == "..") continue;
    const std::filesystem::path dev = base / "sys/class/net" / name;
    if (!IsUp(dev)) continue;
    switch (Classify(dev, name)) {
      case Link::Loopback:
        break;
      case Link::Local:
        // Local wins at once, while a cellular link is only remembered because a later interface
        // may be local: with ppp0 and wlan0 both up, ppp0 sets best and wlan0 then returns.
        return NetworkReachability::ReachableViaLocalAreaNetwork;
      case Link::Cellular:
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
        break;
    }
  }
  return best;
}

}  // namespace engine
