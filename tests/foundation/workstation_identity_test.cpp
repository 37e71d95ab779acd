/*
 * Checks how a workstation learns its IP address, MAC address and program folder from the database
 * session, ARP, WMI and the host program's file name. The fixture reaches the terminal's simulated
 * workstation by reference, so a test sets the raw data there, calls the function and compares the
 * text.
 */
#include "foundation/workstation_identity.h"

#include "connected_his.h"

namespace brellin::test {
namespace {

class WorkstationIdentity : public ConnectedHis {
 protected:
  MemoryWorkstation& workstation = terminal.workstation;
};

TEST_F(WorkstationIdentity, TheClientAddressIsWhatTheServerSees) {
  // NULL gives the fallback, but an all-zero address gives an empty text, with or without blanks
  // after its dots.
  const std::pair<std::string, TextView> cases[] = {
      {"'192.0.2.7'", u"192.0.2.7"}, {"NULL", u"fallback"}, {"'0.0.0.0'", u""}, {"'0. 0. 0. 0'", u""}};
  for (const auto& [seen, address] : cases) {
    hospital.his.RunScript("UPDATE V$session SET Ip_Address = " + seen);
    EXPECT_EQ(GetClientIP(his, u"fallback"), address) << seen;
  }
}

TEST_F(WorkstationIdentity, TheErrorDialogDecidesWhetherTheServerIsAskedAgain) {
  // The faults outlast the first call, so a later call still fails once the components exist and
  // the dialog's answers count.
  hospital.his.faults().Add({.count = 3});
  EXPECT_EQ(GetClientIP(his, u"fallback"), u"") << "without the HIS's components";

  terminal.components.Create();
  terminal.components.err_center_answers = {0, 1};
  EXPECT_EQ(GetClientIP(his, u"fallback"), u"");
  EXPECT_EQ(GetClientIP(his, u"fallback"), u"192.0.2.10");
}

TEST_F(WorkstationIdentity, ArpGivesAnAddressOrLeavesTheOldOne) {
  // An entry that starts with four zero bytes counts as no answer, like an address the table
  // lacks.
  workstation.arp["192.0.2.11"] = {0, 0, 0, 0, 0x53, 0x01};
  Text mac = u"old";
  for (const TextView ip : {u"", u"192.0.2.11", u"192.0.2.99"}) {
    EXPECT_FALSE(GetMacByArp(workstation, ip, mac));
  }
  EXPECT_EQ(mac, u"old");

  EXPECT_TRUE(GetMacByArp(workstation, u"192.0.2.10", mac));
  EXPECT_EQ(mac, u"00-00-5E-00-53-0A");
}

TEST_F(WorkstationIdentity, TheLastAdapterGivesTheIpAddressAndTheFirstTheMac) {
  // The last adapter has no address and is passed over; of the second one's two addresses the
  // first is taken.
  workstation.wmi = {{u"IPAddress", {{u"192.0.2.1"}, {u"192.0.2.2", u"fe80::2"}, {}}},
                     {u"MACAddress", {{u"00:1A:2B:3C:4D:5E"}, {u"00:00:5E:00:53:02"}}}};
  EXPECT_EQ(GetLocalIPByWmi(workstation), u"192.0.2.2");
  EXPECT_EQ(GetMacByWmi(workstation), u"00-1A-2B-3C-4D-5E");

  workstation.wmi = {{u"IPAddress", {}}, {u"MACAddress", {}}};
  EXPECT_EQ(GetLocalIPByWmi(workstation), u"");
  EXPECT_EQ(GetMacByWmi(workstation), u"");
}

TEST_F(WorkstationIdentity, TheHostsFolderIsKeptOnceItIsKnown) {
  Text cache;
  // An empty result must not be cached, or the folder could never be learned later.
  workstation.host_program_file = "";
  EXPECT_EQ(GetAppPath(workstation, cache), u"");
  workstation.host_program_file = "C:\\Kiosk\\bin\\kiosk.exe";
  EXPECT_EQ(GetAppPath(workstation, cache), u"C:\\Kiosk\\bin");
  workstation.host_program_file = "C:\\other.exe";
  EXPECT_EQ(GetAppPath(workstation, cache), u"C:\\Kiosk\\bin");
}

}  // namespace
}  // namespace brellin::test
