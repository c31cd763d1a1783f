#include "tools/devsim/triggered_instrument.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/em61/em61_frame.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "instruments/em61mk2/em61mk2_handshake.h"

namespace zel::devsim {
namespace {

std::optional<Em61Mk2Answer> answer_of(const std::string& bytes) {
    Em61Mk2AnswerScanner scanner;
    for (char c : bytes) {
        if (auto a = scanner.feed(static_cast<std::uint8_t>(c))) return a;
    }
    return std::nullopt;
}

// The simulator's side of the handshake, read with the logger's own answer scanner.
TEST(SimulatedTriggeredInstrument, AnswersTheHandshakeAndChoosesItsMode) {
    using A = TriggeredSignal::Answer;
    using M = TriggeredInstrument::Mode;
    struct Case {
        const char* name;
        A answer;
        const char* command;
        std::optional<Em61Mk2Answer> heard;
        M mode;
    };
    const Case cases[] = {
        {"triggered", A::Ok, "HX", Em61Mk2Answer::Ok, M::Triggered},
        {"Wheel", A::Ok, "LW", Em61Mk2Answer::Ok, M::Streaming},
        {"free-running", A::Ov, "HX", Em61Mk2Answer::Ov, M::Streaming},
        {"switched off", A::None, "HX", std::nullopt, M::Idle},
        {"a mode without its letter", A::Ok, "X", std::nullopt, M::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggeredInstrument device(TriggeredSignal{.answer = c.answer});
        EXPECT_EQ(answer_of(device.receive(c.command, 0.0)), c.heard);
        EXPECT_EQ(device.mode(), c.mode);
    }
}

// Each trigger gets one frame that the logger's framer takes whole and its decoder reads near the
// values played; kinds cycle and every third frame is marked.
TEST(SimulatedTriggeredInstrument, OneFramePerTriggerReadByTheLoggersFramer) {
    TriggeredSignal signal;
    signal.kinds = "TD";
    signal.marker_every = 3;
    TriggeredInstrument device(signal);
    device.receive("HX", 0.0);
    EXPECT_EQ(device.receive("x", 0.0), "") << "only the trigger character asks for a frame";
    Em61Mk2Framer framer(Em61Mk2Kinds::Paced);
    std::string kinds;
    for (int i = 0; i < 6; ++i) {
        const std::string bytes = device.receive("A", i * 0.07);
        ASSERT_EQ(bytes.size(), 15u);
        int frames = 0;
        for (char b : bytes) {
            const auto e = framer.feed(static_cast<std::uint8_t>(b), false);
            if (!e) continue;
            ASSERT_EQ(e->outcome, Em61Mk2Framer::Outcome::Frame);
            ++frames;
            kinds += static_cast<char>(e->frame[0]);
            EXPECT_NEAR(em61mk2_raw_reference(e->frame), 3000, 5);
        }
        EXPECT_EQ(frames, 1);
    }
    EXPECT_EQ(kinds, "TDMDTN");
}

// The EM61's text frames, read with the logger's EM61 framer and decoder: marked every second
// frame, the range code as set.
TEST(SimulatedTriggeredInstrument, TheEm61SendsTextFramesTheLoggerReads) {
    TriggeredSignal signal;
    signal.model = TriggeredSignal::Model::Em61;
    signal.gain = 21;
    signal.marker_every = 2;
    TriggeredInstrument device(signal);
    device.receive("HX", 0.0);
    Em61Framer framer;
    std::string kinds;
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = device.receive("A", i * 0.07);
        ASSERT_EQ(bytes.size(), 16u);
        for (char b : bytes) {
            const auto e = framer.feed(static_cast<std::uint8_t>(b));
            if (!e) continue;
            ASSERT_EQ(e->outcome, Em61Framer::Outcome::Frame);
            kinds += e->frame[0];
            const Em61Reading r = decode_em61({e->frame.data(), e->frame.size()}, 0, {});
            EXPECT_EQ(r.range, 'H');
            EXPECT_EQ(r.battery_tenths, 124);
        }
    }
    EXPECT_EQ(kinds, "TMTM");
}

// Without --reference the frames carry the nominal reference of their kind, type and sensor size,
// so the logger's normalisation comes out near 1; a given reference wins.
TEST(SimulatedTriggeredInstrument, TheReferenceFollowsTypeSensorAndKind) {
    struct Case {
        int type;
        int sensor;
        const char* kinds;
        std::optional<int> given;
        int expected;
    };
    const Case cases[] = {
        {0, 2, "T", std::nullopt, 3000}, {1, 0, "T", std::nullopt, 1840}, {1, 1, "D", std::nullopt, 2230},
        {1, 2, "T", std::nullopt, 3729}, {1, 1, "E", std::nullopt, 1800}, {3, 2, "F", std::nullopt, 1800},
        {1, 2, "T", 2500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " sensor " << c.sensor << " kinds " << c.kinds);
        TriggeredInstrument device(
            TriggeredSignal{.kinds = c.kinds, .type = c.type, .sensor_size = c.sensor, .reference = c.given});
        device.receive("HX", 0.0);
        const std::string bytes = device.receive("A", 0.0);
        ASSERT_EQ(bytes.size(), 15u);
        const std::vector<std::uint8_t> frame(bytes.begin(), bytes.end());
        EXPECT_NEAR(em61mk2_raw_reference(frame), c.expected, 5);
    }
}

// Once, after the n-th frame, the instrument hears and sends nothing for the set time, on its
// own clock; then it answers triggers, its stream and a handshake as before.
TEST(SimulatedTriggeredInstrument, GoesSilentOnceAfterTheNthFrame) {
    TriggeredInstrument triggered(TriggeredSignal{.silent_after = 2, .silent_for = 1.0});
    EXPECT_EQ(triggered.receive("HX", 0.0), "OK");
    EXPECT_EQ(triggered.receive("A", 0.1).size(), 15u);
    EXPECT_EQ(triggered.receive("AA", 0.2).size(), 15u) << "silent from the second frame on";
    EXPECT_EQ(triggered.receive("A", 0.5), "");
    EXPECT_EQ(triggered.receive("HX", 1.19), "");
    EXPECT_EQ(triggered.receive("HX", 1.21), "OK");
    EXPECT_EQ(triggered.receive("AAAA", 1.3).size(), 60u) << "the silence comes once";

    TriggeredInstrument streaming(TriggeredSignal{.answer = TriggeredSignal::Answer::Ov, .silent_after = 3,
                                                  .silent_for = 0.45});
    EXPECT_EQ(streaming.receive("HX", 0.0), "OV");
    // A tick each 0.1 s: "#" for a frame, "." for none. Silent from the third frame until 0.65 s.
    std::string ticks;
    for (int tick = 0; tick < 12; ++tick) {
        const std::string frame = streaming.next_frame(tick * 0.1);
        ticks += frame.empty() ? '.' : frame.size() == 15 ? '#' : '?';
    }
    EXPECT_EQ(ticks, "###....#####");
}

}  // namespace
}  // namespace zel::devsim
