/*
 * Checks that parse_port_map turns ports.conf text into a map from COM number to device path plus
 * a list of readable problems, and that read_port_map finds that file under a given root
 * directory. Parsing keeps the first valid mapping of each port and reports every other bad line
 * by its number without stopping. A missing file gives an empty map with no problems, while a path
 * that cannot be read gives one problem.
 */
#include "core/ports/port_map.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace zel {
namespace {

TEST(PortMap, LinesCommentsAndBadLines) {
    struct Case {
        const char* name;
        const char* text;
        PortOverrides ports;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"empty", "", {}, {}},
        {"two ports, comments, blank lines and CRLF",
         "# field tablet\r\n\r\nCOM1=/dev/serial/by-id/usb-FTDI_A601-if00-port0\r\n  # receiver\nCOM2=/dev/ttyACM0",
         {{1, "/dev/serial/by-id/usb-FTDI_A601-if00-port0"}, {2, "/dev/ttyACM0"}},
         {}},
        {"blanks around the equals sign", "  COM18 = /dev/ttyUSB3  \n", {{18, "/dev/ttyUSB3"}}, {}},
        {"bad lines are named and skipped",
         "COM1=/dev/ttyUSB0\nCOM0=/dev/ttyS0\nCOM19=/dev/x\nCOM3=\nttyUSB1\nCOM4=/dev/ttyUSB1",
         {{1, "/dev/ttyUSB0"}, {4, "/dev/ttyUSB1"}},
         {"ports.conf line 2: \"COM0=/dev/ttyS0\" is not COMn=PATH with n from 1 to 18; ignored",
          "ports.conf line 3: \"COM19=/dev/x\" is not COMn=PATH with n from 1 to 18; ignored",
          "ports.conf line 4: \"COM3=\" is not COMn=PATH with n from 1 to 18; ignored",
          "ports.conf line 5: \"ttyUSB1\" is not COMn=PATH with n from 1 to 18; ignored"}},
        {"the first mapping of a port holds", "COM2=/dev/a\n\nCOM2=/dev/b\n", {{2, "/dev/a"}},
         {"ports.conf line 3: COM2 is already mapped above; ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PortMap map = parse_port_map(c.text);
        EXPECT_EQ(map.ports, c.ports);
        EXPECT_EQ(map.problems, c.problems);
    }
}

TEST(PortMap, ReadFromTheDeviceRoot) {
    test::TempDir root;
    EXPECT_EQ(read_port_map(root.path()).ports, PortOverrides{}) << "no file, no map";
    EXPECT_TRUE(read_port_map(root.path()).problems.empty());

    // The temporary stream closes at the end of this statement, so the file is flushed before
    // read_port_map opens it.
    std::ofstream(root / "ports.conf") << "COM5=/dev/ttyUSB0\nnonsense\n";
    const PortMap map = read_port_map(root.path());
    EXPECT_EQ(map.ports, (PortOverrides{{5, "/dev/ttyUSB0"}}));
    EXPECT_EQ(map.problems.size(), 1u);

    std::filesystem::remove(root / "ports.conf");
    // A directory named ports.conf exists but cannot be read as a file, so the reader must report
    // a problem rather than treat it as absent.
    std::filesystem::create_directory(root / "ports.conf");
    const PortMap folder = read_port_map(root.path());
    EXPECT_TRUE(folder.ports.empty());
    ASSERT_EQ(folder.problems.size(), 1u);
    EXPECT_NE(folder.problems[0].find("cannot read"), std::string::npos) << folder.problems[0];
}

}  // namespace
}  // namespace zel
