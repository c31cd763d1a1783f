/*
 * Feeds bytes one at a time to MonitorFramer, whose feed returns a line only when a line feed ends
 * it, and checks the lines listed. A carriage return is dropped but still makes a line, so a
 * second "\r\n" yields an empty line while a bare "\n" with nothing collected yields none. A "$"
 * throws away whatever came before it on the line.
 */
#include "gps/gps_monitor/monitor_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

// One framer serves the whole string, so state carries from each byte to the next.
std::vector<std::string> lines_of(const std::string& bytes) {
    MonitorFramer framer;
    std::vector<std::string> lines;
    for (char c : bytes)
        if (auto line = framer.feed(static_cast<std::uint8_t>(c))) lines.push_back(*line);
    return lines;
}

TEST(MonitorFramer, ListsWhatTheReceiverSays) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string long_tail(20, 'x');
    const Case cases[] = {
        {"sentences with CR LF", "$GPGGA,1*00\r\n$GPGSA,2*00\r\n", {"$GPGGA,1*00", "$GPGSA,2*00"}},
        {"a bare LF keeps the last character", "$GPGLL,3*1D\n", {"$GPGLL,3*1D"}},
        {"a receiver's answer without a $", "OK\r\n", {"OK"}},
        {"a $ starts the line afresh", "noise$GPGGA*00\r\n", {"$GPGGA*00"}},
        {"an empty line", "$A\r\n\r\n", {"$A", ""}},
        {"a line feed with nothing collected", "$A\r\n\n\n", {"$A"}},
        {"nothing before the first line feed", "\n$B\n", {"$B"}},
        // 181 bytes fill the buffer; the rest starts it again and is all that is listed.
        {"an overlong line wraps to its tail", "$" + std::string(180, 'a') + long_tail + "\r\n", {long_tail}},
        {"a line of exactly the room", "$" + std::string(180, 'a') + "\n", {"$" + std::string(180, 'a')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines_of(c.bytes), c.lines);
    }
}

}  // namespace
}  // namespace zel
