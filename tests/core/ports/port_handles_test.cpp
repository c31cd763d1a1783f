#include "core/ports/port_handles.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>

#include <gtest/gtest.h>

#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"

namespace zel {
namespace {

TEST(PortHandles, GpsPortGetsItsLineSettingsOnARealTerminal) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    PortHandles ports;
    EXPECT_FALSE(ports.is_open(PortRole::Gps));
    ASSERT_TRUE(ports.open(PortRole::Gps, pty.path(),
                           gps_port_config({.baud_index = 0, .data_bits_index = 0, .parity_index = 1,
                                            .stop_bits_index = 1})));
    EXPECT_TRUE(ports.is_open(PortRole::Gps));
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B4800);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
    // 7 data bits and even parity: a pseudo-terminal forces 8N; the configuration test checks
    // that they are asked for.
    ports.close_all();
    EXPECT_FALSE(ports.is_open(PortRole::Gps));
}

TEST(PortHandles, ExternalMarkerSettingOpensTheListedPort) {
    struct Case {
        int marker_setting;
        int expected_port;
    };
    for (Case c : {Case{6, 7}, Case{5, 5}, Case{17, 18}}) {
        SCOPED_TRACE(c.marker_setting);
        test::PseudoTerminal marker;
        test::PseudoTerminal elsewhere;
        ASSERT_TRUE(marker.ok() && elsewhere.ok());
        // Every neighbouring number leads somewhere else, so only the right one reaches `marker`.
        PortOverrides overrides;
        for (int n = 1; n <= kHighestPortNumber; ++n) overrides[n] = elsewhere.path();
        overrides[c.expected_port] = marker.path();
        std::optional<int> number = port_number(PortRole::ExternalMarker, c.marker_setting);
        ASSERT_TRUE(number);
        PortHandles ports;
        ASSERT_TRUE(ports.open(PortRole::ExternalMarker, *number, overrides,
                               external_marker_port_config(kGrad601Build)));
        ASSERT_TRUE(ports.port(PortRole::ExternalMarker).write_byte('M'));
        EXPECT_EQ(marker.receive(1), "M");
        EXPECT_EQ(elsewhere.receive(1, 50), "");
    }
}

TEST(PortHandles, APortThatDoesNotExistStaysClosed) {
    PortHandles ports;
    EXPECT_FALSE(ports.open(PortRole::Instrument, 1, {{1, "/nonexistent/ttyZEL"}},
                            instrument_port_config(kGrad601Build, InstrumentPortKind::Standard, 0)));
    EXPECT_FALSE(ports.is_open(PortRole::Instrument));
    EXPECT_EQ(ports.port(PortRole::Instrument).session(), platform::kNoSession);
}

// The failure box's text after opening `path` as the instrument port. Root opens any file
// whatever its mode, so as root the open is tried in a child that has given up root for the
// unprivileged "nobody" (65534), as an operator's account would be.
std::string failure_text_opening(const std::string& path) {
    const auto attempt = [&path] {
        PortHandles ports;
        ports.open(PortRole::Instrument, 1, {{1, path}},
                   instrument_port_config(kGrad601Build, InstrumentPortKind::Standard, 0));
        return ports.failure_text(PortRole::Instrument, "Cannot open GRAD601 port");
    };
    if (geteuid() != 0) return attempt();
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        const std::string text = attempt();
        const bool written = write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 4);
    }
    ::close(pipe_ends[1]);
    std::string text;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = read(pipe_ends[0], buffer.data(), buffer.size())) > 0;) text.append(buffer.data(), n);
    ::close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed with " + std::to_string(status);
    return text;
}

TEST(PortHandles, APortWithoutPermissionSaysSoAndNamesTheOwningGroup) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(chmod(pty.path().c_str(), 0), 0);
    struct stat info {};
    ASSERT_EQ(stat(pty.path().c_str(), &info), 0);
    const group* owner = getgrgid(info.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string group_name = owner->gr_name;

    const std::string text = failure_text_opening(pty.path());
    EXPECT_TRUE(text.starts_with("Cannot open GRAD601 port\r\nPermission denied: " + pty.path() + "\r\n")) << text;
    EXPECT_NE(text.find("belongs to the group " + group_name + "."), std::string::npos) << text;
    EXPECT_NE(text.find("usermod -aG " + group_name + " "), std::string::npos) << text;

    // Other failures keep the box's text as it was: a missing device, and a file that is no terminal.
    EXPECT_EQ(failure_text_opening("/nonexistent/ttyZEL"), "Cannot open GRAD601 port");
    EXPECT_EQ(failure_text_opening("/dev/null"), "Cannot open GRAD601 port");
}

}  // namespace
}  // namespace zel
