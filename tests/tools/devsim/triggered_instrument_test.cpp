#include "tools/devsim/triggered_instrument.h"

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
        EXPECT_EQ(answer_of(device.receive(c.command)), c.heard);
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
    device.receive("HX");
    EXPECT_EQ(device.receive("x"), "") << "only the trigger character asks for a frame";
    Em61Mk2Framer framer(Em61Mk2Kinds::Paced);
    std::string kinds;
    for (int i = 0; i < 6; ++i) {
        const std::string bytes = device.receive("A");
        ASSERT_EQ(bytes.size(), 15u);
        int frames = 0;
        for (char b : bytes) {
            const auto e = framer.feed(static_cast<std::uint8_t>(b), false);
            if (!e) continue;
            ASSERT_EQ(e->outcome, Em61Mk2Framer::Outcome::Frame);
            ++frames;
            kinds += static_cast<char>(e->frame[0]);
            EXPECT_NEAR(em61mk2_raw_reference(e->frame), signal.reference, 5);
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
    device.receive("HX");
    Em61Framer framer;
    std::string kinds;
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = device.receive("A");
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

}  // namespace
}  // namespace zel::devsim
