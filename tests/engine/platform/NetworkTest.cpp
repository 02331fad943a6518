/*
 * Checks how network reachability is judged from the kernel's route tables and interface files,
 * using a fake copy of those folders. A test fills a FakeSystem with interfaces and routes, passes
 * its root to ReadReachability and compares the answer. A usable default route on a working
 * interface is what makes the network reachable, and the kind of interface decides between local
 * and carrier. The last test goes through Platform, whose offline override hides the same result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using R = NetworkReachability;

constexpr const char* kRouteTitle =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A stand-in for /proc/net and /sys/class/net in a scratch folder.
class FakeSystem {
 public:
  FakeSystem() {
    fs::create_directories(root_ / "proc/net");
    fs::create_directories(root_ / "sys/class/net");
  }

  // The defaults describe a cable that is up, so a test names only what differs. Each field
  // becomes a file or folder under the interface's own directory.
  struct Iface {
    std::string name{};
    std::string operstate = "up";
    int type = 1;  // ARPHRD_ETHER
    std::string devtype{};
    bool wireless = false;
    // Hexadecimal text, as the kernel writes it. The running bit, 0x40, is clear here, so the
    // cable cases count as connected through their operstate of "up". The bit matters for links
    // reporting "unknown": 0x10d1 has it and is reachable, 0x1001 lacks it and is not.
    std::string flags = "0x1003";
  };
  void AddInterface(const Iface& i) {
    fs::path d = root_ / "sys/class/net" / i.name;
    fs::create_directories(d);
    Write(d / "operstate", i.operstate + "\n");
    Write(d / "type", std::to_string(i.type) + "\n");
    Write(d / "flags", i.flags + "\n");
    // The DEVTYPE line is left out when no type is given, so the reader has to manage without it.
    Write(d / "uevent", "INTERFACE=" + i.name + "\n" + (i.devtype.empty() ? "" : "DEVTYPE=" + i.devtype + "\n"));
    // Wireless is shown by the folder's presence alone; nothing is written inside it.
    if (i.wireless) fs::create_directories(d / "wireless");
  }
  // Rows of "iface destination flags mask".
  void Routes(const std::vector<std::array<std::string, 4>>& rows) {
    // The title line is written even without rows, so an empty table still looks like the
    // kernel's. Each call replaces the whole file.
    std::string text = kRouteTitle;
    for (const auto& r : rows)
      text += r[0] + "\t" + r[1] + "\t0102A8C0\t" + r[2] + "\t0\t0\t100\t" + r[3] + "\t0\t0\t0\n";
    Write(root_ / "proc/net/route", text);
  }
  void Ipv6Routes(const std::string& text) { Write(root_ / "proc/net/ipv6_route", text); }
  // Writes the same file as Routes, so the later call wins. The text must bring its own title
  // line.
  void RawRoutes(const std::string& text) { Write(root_ / "proc/net/route", text); }
  std::string root() const { return root_.string(); }

 private:
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // test reads it.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  inkblade::test::ScratchDir root_{"inkblade-net"};
};

// A default route has destination and mask both zero. The flags are hexadecimal: "0003" is up with
// a gateway, "0000" is not up, and "0201" is up but carries the reject bit 0x200.
const std::array<std::string, 4> Default(const std::string& iface, const std::string& flags = "0003") {
  return {iface, "00000000", flags, "00000000"};
}

TEST(Reachability, FromRoutesAndInterfaces) {
  using I = FakeSystem::Iface;
  // Some rows single out one clue. The rmnet_data0 interface keeps the cable defaults, so only its
  // name can mark it as a modem. With a modem and Wi-Fi both routed, the modem is listed first and
  // still loses, so order does not decide. Loopback has the running bit and a default route, yet
  // does not count.
  struct Case {
    const char* what;
    std::vector<I> ifaces;
    std::vector<std::array<std::string, 4>> routes;
    R expected;
  } cases[] = {
      {"cable with a default route", {{.name = "eth0"}}, {Default("eth0")}, R::ReachableViaLocalAreaNetwork},
      {"Wi-Fi",
       {{.name = "wlp2s0", .devtype = "wlan", .wireless = true}},
       {Default("wlp2s0")},
       R::ReachableViaLocalAreaNetwork},
      {"cellular modem",
       {{.name = "wwan0", .type = 519, .devtype = "wwan"}},
       {Default("wwan0")},
       R::ReachableViaCarrierDataNetwork},
      {"ppp link reporting unknown but running",
       {{.name = "ppp0", .operstate = "unknown", .type = 512, .flags = "0x10d1"}},
       {Default("ppp0")},
       R::ReachableViaCarrierDataNetwork},
      {"modem named like one", {{.name = "rmnet_data0"}}, {Default("rmnet_data0")}, R::ReachableViaCarrierDataNetwork},
      {"Wi-Fi wins over the modem",
       {{.name = "wwan0", .devtype = "wwan"}, {.name = "wlan0", .wireless = true}},
       {Default("wwan0"), Default("wlan0")},
       R::ReachableViaLocalAreaNetwork},
      {"default route on a cable that is down",
       {{.name = "eth0", .operstate = "down"}},
       {Default("eth0")},
       R::NotReachable},
      {"tunnel reporting unknown and not running",
       {{.name = "tun0", .operstate = "unknown", .type = 65534, .flags = "0x1001"}},
       {Default("tun0")},
       R::NotReachable},
      {"only a local subnet", {{.name = "eth0"}}, {{"eth0", "0002A8C0", "0001", "00FFFFFF"}}, R::NotReachable},
      {"default route not up", {{.name = "eth0"}}, {Default("eth0", "0000")}, R::NotReachable},
      {"rejecting default route", {{.name = "eth0"}}, {Default("eth0", "0201")}, R::NotReachable},
      {"loopback only",
       {{.name = "lo", .operstate = "unknown", .type = 772, .flags = "0x49"}},
       {Default("lo")},
       R::NotReachable},
      {"no interfaces, no routes", {}, {}, R::NotReachable},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps interfaces of an earlier one from leaking in.
    FakeSystem sys;
    for (const auto& i : c.ifaces) sys.AddInterface(i);
    sys.Routes(c.routes);
    EXPECT_EQ(ReadReachability(sys.root()), c.expected) << c.what << ": got " << ToString(ReadReachability(sys.root()));
  }
}

TEST(Reachability, Ipv6DefaultRoutesCountButUnreachablePlaceholdersDoNot) {
  // An IPv6 address is written as 32 hexadecimal digits, so this is the all-zero destination; with
  // the prefix length 00 after it, it makes a default route.
  const std::string zeros(32, '0');
  FakeSystem sys;
  sys.AddInterface({.name = "eth0"});
  sys.AddInterface({.name = "lo", .operstate = "unknown", .type = 772, .flags = "0x49"});
  // Leaves the IPv4 table with its title only, so the answer can come only from the IPv6 routes.
  sys.Routes({});
  // The kernel's own "unreachable" default on lo.
  sys.Ipv6Routes(zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200 lo\n");
  EXPECT_EQ(ReadReachability(sys.root()), R::NotReachable);
  // Replaces the placeholder with a default route through eth0, which is up, so the answer changes
  // without any IPv4 route.
  sys.Ipv6Routes(zeros + " 00 " + zeros +
                 " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00450003 eth0\n");
  EXPECT_EQ(ReadReachability(sys.root()), R::ReachableViaLocalAreaNetwork);
}

TEST(Reachability, GarbageInTheRouteTableIsIgnored) {
  FakeSystem sys;
  sys.AddInterface({.name = "eth0"});
  // The rows are cut short, blank, not hexadecimal, or have unreadable flags. The last is a
  // well-formed default route, but its name is a path that leads to no interface folder. As eth0
  // is up, accepting its broken default row would change the answer.
  sys.RawRoutes(std::string(kRouteTitle) +
                "eth0\n\n??? zz qq\neth0 00000000 0 XYZ 0 0 0 00000000\n../../etc 00000000 0 0003 0 0 0 00000000\n");
  EXPECT_EQ(ReadReachability(sys.root()), R::NotReachable);
  // A root that does not exist must give the same answer, not an error.
  EXPECT_EQ(ReadReachability(sys.root() + "/missing"), R::NotReachable);
}

TEST(Reachability, OfflineOverrideForcesNotReachable) {
  FakeSystem sys;
  sys.AddInterface({.name = "eth0"});
  sys.Routes({Default("eth0")});
  Platform platform;
  // Makes the platform read the fake folders, so the result does not depend on the machine running
  // the test.
  platform.SetSystemRoot(sys.root());
  EXPECT_EQ(platform.internetReachability(), R::ReachableViaLocalAreaNetwork);
  platform.SetOfflineOverride(true);
  EXPECT_TRUE(platform.offlineOverride());
  EXPECT_EQ(platform.internetReachability(), R::NotReachable);
  // The files have not changed, so lifting the override must bring back the earlier answer.
  platform.SetOfflineOverride(false);
  EXPECT_EQ(platform.internetReachability(), R::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
