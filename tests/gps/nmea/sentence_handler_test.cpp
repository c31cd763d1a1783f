/*
 * Drives the GPS sentence handler end to end. Each case queues a sentence, or a total-station
 * block, with its tick and posts one GpsSentence message to the window. It then checks what was
 * forwarded in g_messages, the GPS record counter and the bytes appended to the data file. Records
 * are written only after start_logging(), as 26-column lines: the first marked '@' or '?',
 * continuations '#' or '"', then a '!' line with the six-digit count, a 'p' when forwarded and the
 * right-aligned tick.
 */
#include "gps/nmea/sentence_handler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gps/nmea/gps_test_window.h"

namespace zel {
namespace {

using test::g_messages;

constexpr const char* kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
constexpr const char* kGsa = "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39";

class SentenceHandlerTest : public test::GpsWindowFixture {
protected:
    // One message must drain the single queued sentence; a non-zero waiting() would mean the
    // handler left it for a later message.
    void handle(std::string_view sentence, platform::Tick tick) {
        ASSERT_TRUE(app.run.gps.try_push(sentence, tick));
        window.send(device_message::GpsSentence);
        EXPECT_EQ(app.run.gps.waiting(), 0u);
    }
};

TEST_F(SentenceHandlerTest, AFixThenItsGsaAreForwardedAndRecorded) {
    app.settings.gps_sentence_type = 0;  // "GGA/GSA"
    start_logging();
    handle(kGga, 100000);
    handle(kGsa, 100100);
    handle(kGsa, 100200);  // no fix before it: neither forwarded nor written
    EXPECT_EQ(g_messages.positions, std::vector<std::string>{kGga});
    EXPECT_EQ(g_messages.dops, std::vector<std::string>{kGsa});
    EXPECT_EQ(app.counters.gps_records, 1);
    // The GSA record repeats count 000001 and has no 'p': only the fix advances the counter, and
    // only it is marked as a forwarded position.
    EXPECT_EQ(file_bytes(),
              "@$GPGGA,123519,4807.038,N,\n"
              "#01131.000,E,1,08,0.9,545.\n"
              "#4,M,46.9,M,,*47          \n"
              "!000001p            100000\n"
              "@$GPGSA,A,3,04,05,,09,12,,\n"
              "#,24,,,,,2.5,1.3,2.1*39   \n"
              "!000001             100100\n");
}

TEST_F(SentenceHandlerTest, FixesWithinTheIntervalAreCountedButNotForwarded) {
    start_logging();
    handle(kGga, 100000);
    // Only 500 ms after the forwarded fix, so it is recorded and counted as record 2, but gets no
    // 'p' and no position message.
    handle(kGga, 100500);
    handle(kGga, 101000);  // 1000 ms after the last forwarded one
    EXPECT_EQ(g_messages.positions.size(), 2u);
    EXPECT_EQ(app.counters.gps_records, 3);
    const std::string bytes = file_bytes();
    EXPECT_NE(bytes.find("!000002             100500\n"), std::string::npos);
    EXPECT_NE(bytes.find("!000003p            101000\n"), std::string::npos);
}

TEST_F(SentenceHandlerTest, ABadSentenceIsRecordedAsRejectedAndNotCounted) {
    start_logging();
    // This is the same text as kGga, but its checksum is *48 instead of *47.
    handle("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", 100000);
    EXPECT_TRUE(g_messages.positions.empty());
    EXPECT_EQ(app.counters.gps_records, 0);
    EXPECT_EQ(file_bytes(),
              "?$GPGGA,123519,4807.038,N,\n"
              "\"01131.000,E,1,08,0.9,545.\n"
              "\"4,M,46.9,M,,*48          \n"
              "!000000             100000\n");
}

TEST_F(SentenceHandlerTest, NothingIsRecordedOutsideLoggingOrBeforeItStarted) {
    ASSERT_TRUE(app.data_file.open_for_append(folder / "survey.601"));
    app.run_status.state = RunState::StandBy;
    handle(kGga, 100000);
    app.run_status.state = RunState::Logging;
    // The next fix's tick, 101500, is before this start tick, so it is not written even in
    // Logging.
    app.gps.logging_start_tick = 102000;
    handle(kGga, 101500);  // began before logging did
    EXPECT_EQ(g_messages.positions.size(), 2u) << "positions are handled in every state";
    EXPECT_EQ(app.counters.gps_records, 0);
    EXPECT_EQ(file_bytes(), "");
}

TEST_F(SentenceHandlerTest, AFinishedTotalStationBlockIsRecordedAsANewPosition) {
    start_logging();
    // Blocks have their own queue in app.gps, yet the same GpsSentence message drains them.
    ASSERT_TRUE(app.gps.blocks.try_push(">,37=5000.125,38=3000.5", 100000));
    window.send(device_message::GpsSentence);
    EXPECT_TRUE(g_messages.positions.empty()) << "its position travels on its own message";
    EXPECT_EQ(app.counters.gps_records, 1);
    EXPECT_EQ(file_bytes(),
              "@>,37=5000.125,38=3000.5  \n"
              "!000001p            100000\n");
}

TEST_F(SentenceHandlerTest, AMessageWithNothingWaitingChangesNothing) {
    start_logging();
    window.send(device_message::GpsSentence);
    EXPECT_EQ(app.counters.gps_records, 0);
    EXPECT_EQ(file_bytes(), "");
}

}  // namespace
}  // namespace zel
