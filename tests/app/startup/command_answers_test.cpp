/*
 * Tests the answers a build gives from its command line: which device each COM number uses when
 * the port map file and the command line both name ports, the version and help texts, and the
 * listing of serial devices with their mapped COM numbers. Each test calls the functions directly
 * with fixed inputs, or with a fake device folder in a temporary directory, and compares the text
 * they return.
 */
#include "app/startup/command_answers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/catalogue/catalogue.h"
#include "core/version/source_revision.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

TEST(CommandAnswers, CommandLinePortsOverThePortMapForOneRun) {
    const PortMap file = parse_port_map("COM1=/dev/serial/by-id/usb-A\nCOM2=/dev/ttyACM0\n");
    // The command line replaces the map's COM2, adds COM3 and leaves the map's COM1, so the result
    // is both sets merged with the command line winning on a shared number.
    const PortOverrides ports = ports_in_force(file, {{2, "/dev/pts/4"}, {3, "/dev/ttyUSB1"}});
    EXPECT_EQ(ports, (PortOverrides{{1, "/dev/serial/by-id/usb-A"}, {2, "/dev/pts/4"}, {3, "/dev/ttyUSB1"}}));
    EXPECT_EQ(port_device_path(2, ports), "/dev/pts/4");
    EXPECT_EQ(port_device_path(1, ports), "/dev/serial/by-id/usb-A");
}

TEST(CommandAnswers, VersionNamesBuildModelSettingsVersionAndRevision) {
    const std::string revision(source_revision());
    EXPECT_FALSE(revision.empty());
    // The revision is read from source_revision() rather than fixed, so the expected text holds on
    // any checkout; each of the four lines ends in a newline.
    EXPECT_EQ(version_text(kEm38Mk2Build, "zel-em38mk2"),
              "zel-em38mk2\nmodel: EM38-MK2\nsettings version: 3.27\nsource revision: " + revision + "\n");
    EXPECT_NE(version_text(kGrad601SimBuild, "zel-grad601-sim").find("model: GRAD601 (simulated instrument)\n"),
              std::string::npos);
}

TEST(CommandAnswers, HelpNamesModelOptionsAndTheDeviceRootInForce) {
    const std::string help = help_text(kG823Build, "zel-g823", "/media/card/zel");
    // Each part is only searched for, so the help's order and its other lines are free; a failure
    // prints the missing part and the whole help.
    for (const char* part : {"usage: zel-g823 ", "for the G823.", "  --list-ports ", "  --port COMn=PATH ",
                             "Device root in force: /media/card/zel\n", "/media/card/zel/ports.conf", "ZEL_DEV_DIR"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    }
}

// A device folder as udev lays it out: by-id names are relative links to the nodes.
TEST(CommandAnswers, ListingOfAFakeDeviceFolderMarksMappedPorts) {
    test::TempDir dev;
    // The expected listing below leaves out ttySAC0 and tty0, and orders ttyS0, ttyS2, ttyS10 by
    // number rather than as text.
    for (const char* node : {"ttyS0", "ttyS10", "ttyS2", "ttyUSB0", "ttyUSB1", "ttyACM0", "ttySAC0", "tty0"})
        std::ofstream(dev / node).put('\0');
    fs::create_directories(dev / "serial/by-id");
    // The relative targets resolve from serial/by-id two levels up to the folder itself, so the
    // listing shows each link followed by D/ttyUSB0 or D/ttyACM0.
    fs::create_symlink("../../ttyUSB0", dev / "serial/by-id/usb-FTDI_FT232R_A601-if00-port0");
    fs::create_symlink("../../ttyACM0", dev / "serial/by-id/usb-u-blox_GNSS_receiver-if00");
    const fs::path d = dev.path();

    const std::vector<platform::SerialDevice> devices = platform::find_serial_devices(d);
    // COM1 is mapped through a by-id link and COM2 and COM3 straight to nodes; COM5 names a path
    // that does not exist, so it appears under Other mappings as missing.
    const PortOverrides mapped{{1, (d / "serial/by-id/usb-FTDI_FT232R_A601-if00-port0").string()},
                               {2, (d / "ttyACM0").string()},
                               {3, (d / "ttyS2").string()},
                               {5, (d / "serial/by-id/usb-gone").string()}};
    const std::string D = d.string();
    EXPECT_EQ(port_listing(devices, mapped, d),
              "Serial devices under " + D + ":\n" +
              "  " + D + "/serial/by-id/usb-FTDI_FT232R_A601-if00-port0 -> " + D + "/ttyUSB0  COM1\n" +
              "  " + D + "/serial/by-id/usb-u-blox_GNSS_receiver-if00 -> " + D + "/ttyACM0  COM2\n" +
              "  " + D + "/ttyS0\n" +
              "  " + D + "/ttyS2  COM3\n" +
              "  " + D + "/ttyS10\n" +
              "  " + D + "/ttyUSB0  COM1\n" +
              "  " + D + "/ttyUSB1\n" +
              "  " + D + "/ttyACM0  COM2\n" +
              "Other mappings:\n" +
              "  COM5=" + D + "/serial/by-id/usb-gone  (missing)\n");

    // A folder that does not exist gives an empty device list and a "none found" line, not an
    // error.
    EXPECT_EQ(port_listing(platform::find_serial_devices(d / "absent"), {}, d / "absent"),
              "Serial devices under " + (d / "absent").string() + ":\n  none found\n");
}

}  // namespace
}  // namespace zel
