/*
 * Tests the command-line parser in several ways: the defaults when nothing is given, each option
 * in both its separate-value and `=value` forms, the screen sizes it accepts, the error text for
 * each kind of bad input, and which answer request wins when several are given. It also checks
 * that the usage line and the option help name the same options. Every test reads a
 * CommandLineResult: command_line is set on success, and error holds the message otherwise. Most
 * tests go through the span overload. One goes through the argc/argv overload, which is given the
 * program name as its first entry.
 */
#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

namespace zel::platform {
namespace {

// Views the braced list as a span so each test can write its arguments inline; the string_views
// point at literals, so anything the parser keeps from them stays valid.
CommandLineResult parse(std::initializer_list<std::string_view> args) {
    return parse_command_line(std::span<const std::string_view>(args.begin(), args.size()));
}

// An empty list is a success, not an error, and these are the values that any option given later
// overrides.
TEST(CommandLine, DefaultsWithoutOptions) {
    const CommandLineResult r = parse({});
    ASSERT_TRUE(r.command_line) << r.error;
    EXPECT_EQ(r.command_line->screen, (Size{240, 320}));
    EXPECT_EQ(r.command_line->zoom, 1);
    EXPECT_EQ(r.command_line->display, DisplayChoice::Screen);
    EXPECT_FALSE(r.command_line->root);
    EXPECT_FALSE(r.command_line->script);
    EXPECT_TRUE(r.command_line->ports.empty());
}

// The argv overload gets the program name first and must not read it as an unexpected argument.
// The options mix `--opt value` with `--opt=value`, and --port appears twice to show that mappings
// collect in the order given.
TEST(CommandLine, EveryOptionInBothForms) {
    const char* argv[] = {"zel-grad601", "--root",   "/tmp/dev", "--screen=800x480", "--zoom", "2",
                          "--port",      "COM1=/dev/pts/3", "--port=COM18=/tmp/gps", "--headless",
                          "--script",    "run.txt"};
    const CommandLineResult r = parse_command_line(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(r.command_line) << r.error;
    const CommandLine& c = *r.command_line;
    EXPECT_EQ(c.root, "/tmp/dev");
    EXPECT_EQ(c.screen, (Size{800, 480}));
    EXPECT_EQ(c.zoom, 2);
    // COM1 and COM18 become port numbers 1 and 18, and the path after the first '=' is kept whole;
    // 18 is the highest accepted, as COM19 fails below.
    EXPECT_EQ(c.ports, (std::vector<PortMapping>{{1, "/dev/pts/3"}, {18, "/tmp/gps"}}));
    EXPECT_EQ(c.display, DisplayChoice::Headless);
    EXPECT_EQ(c.script, "run.txt");
}

// Both orientations and a square are accepted; 240 is the smallest side, as 239x320 fails below.
TEST(CommandLine, ListedScreenSizesAreAccepted) {
    for (const char* size : {"240x320", "320x240", "480x640", "640x480", "800x480", "240x240"}) {
        SCOPED_TRACE(size);
        const CommandLineResult r = parse({"--screen", size});
        EXPECT_TRUE(r.command_line) << r.error;
    }
}

// Each case needs only part of the message, so the wording around it may change; on any error the
// parser must give no command line at all.
TEST(CommandLine, BadOptionsGiveAClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message_part;
    };
    // 320x200 fails as well as 239x320, so width and height must each be at least 240. A leading
    // minus, a missing height or a lone number fail the WIDTHxHEIGHT format rather than a range
    // check, and "2x" fails the zoom because of its trailing character. COM0 and COM19 fall
    // outside the accepted port numbers, and a repeated port or root is an error rather than the
    // last one winning.
    const Case cases[] = {
        {{"--screen", "239x320"}, "too small"},
        {{"--screen", "320x200"}, "too small"},
        {{"--screen", "5000x480"}, "too large"},
        {{"--screen", "480"}, "WIDTHxHEIGHT"},
        {{"--screen", "480x"}, "WIDTHxHEIGHT"},
        {{"--screen", "-480x640"}, "WIDTHxHEIGHT"},
        {{"--zoom", "0"}, "1 to 8"},
        {{"--zoom", "9"}, "1 to 8"},
        {{"--zoom", "2x"}, "1 to 8"},
        {{"--port", "COM0=/dev/x"}, "COMn=PATH"},
        {{"--port", "COM19=/dev/x"}, "COMn=PATH"},
        {{"--port", "COM3"}, "COMn=PATH"},
        {{"--port", "COM3="}, "COMn=PATH"},
        {{"--port", "ttyS0=/dev/x"}, "COMn=PATH"},
        {{"--port", "COM2=/a", "--port", "COM2=/b"}, "COM2 given twice"},
        {{"--root", "/a", "--root", "/b"}, "--root given twice"},
        {{"--root"}, "needs a value"},
        {{"--script="}, "needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"extra"}, "unexpected argument extra"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = parse_command_line(c.args);
        // Labels a failure with the first one or two arguments, which is enough to tell the cases
        // apart.
        SCOPED_TRACE(std::string(c.args[0]) + (c.args.size() > 1 ? " " + std::string(c.args[1]) : ""));
        EXPECT_FALSE(r.command_line);
        EXPECT_NE(r.error.find(c.message_part), std::string::npos) << r.error;
    }
}

// Help, version and list-ports turn the run into a request for an answer. When several are given,
// Help wins over Version and Version over ListPorts, whatever their order; other options such as
// --port still parse alongside them.
TEST(CommandLine, RequestsForAnAnswerInsteadOfARun) {
    struct Case {
        std::vector<std::string_view> args;
        CommandRequest request;
    };
    const Case cases[] = {
        {{"--headless"}, CommandRequest::Run},
        {{"--help"}, CommandRequest::Help},
        {{"-h"}, CommandRequest::Help},
        {{"--version"}, CommandRequest::Version},
        {{"--list-ports", "--port", "COM2=/dev/ttyUSB0"}, CommandRequest::ListPorts},
        {{"--version", "--help"}, CommandRequest::Help},
        {{"--list-ports", "--version"}, CommandRequest::Version},
        {{"--help", "--list-ports"}, CommandRequest::Help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const CommandLineResult r = parse_command_line(c.args);
        ASSERT_TRUE(r.command_line) << r.error;
        EXPECT_EQ(r.command_line->request, c.request);
    }
    // Request flags are switches like --headless, so a value attached with '=' is an error.
    const CommandLineResult with_value = parse({"--version=1"});
    EXPECT_NE(with_value.error.find("takes no value"), std::string::npos) << with_value.error;
}

// Ties the one-line usage to the help text. Each option in the usage must also start a help line,
// indented two spaces and followed by a space, and that line must run more than ten characters
// past the option, so no option is listed without an explanation.
TEST(CommandLine, HelpExplainsEveryOptionTheUsageNames) {
    const std::string line = usage("zel-g823");
    const std::string help = option_help();
    for (std::string_view option : {"--root DIR", "--screen WxH", "--zoom N", "--port COMn=PATH", "--headless",
                                    "--script FILE", "--list-ports", "--help", "--version"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(line.find(option), std::string::npos) << line;
        const auto at = help.find("  " + std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << help;
        const auto end = help.find('\n', at);
        EXPECT_GT(end - at, option.size() + 10) << "no explanation on the option's line";
    }
}

}  // namespace
}  // namespace zel::platform
