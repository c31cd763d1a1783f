/*
 * Exercises the simulated EM61-MK2 through the logger's own handshake scanner, framer and decoder.
 * A device built from a signal takes command text in receive and returns the bytes it would send
 * back. The handshake answer and the command letters together settle the device's mode. The first
 * test checks what the scanner hears and which mode follows. The second sends "HX" first and then
 * one trigger at a time, feeding each reply to the framer to check frame count, kind letter and
 * reference value.
 */
#include "tools/devsim/em61mk2_device.h"

#include <gtest/gtest.h>

#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "instruments/em61mk2/em61mk2_handshake.h"

namespace zel::devsim {
namespace {

// Bytes go to the scanner one at a time, and the first answer it recognises is returned; nullopt
// comes back when no byte completes an answer, as with an empty reply.
std::optional<Em61Mk2Answer> answer_of(const std::string& bytes) {
    Em61Mk2AnswerScanner scanner;
    for (char c : bytes) {
        if (auto a = scanner.feed(static_cast<std::uint8_t>(c))) return a;
    }
    return std::nullopt;
}

// The simulator's side of the handshake, read with the logger's own answer scanner.
TEST(Em61Mk2Device, AnswersTheHandshakeAndChoosesItsMode) {
    using A = Em61Mk2Signal::Answer;
    using M = Em61Mk2Device::Mode;
    struct Case {
        const char* name;
        A answer;
        const char* command;
        std::optional<Em61Mk2Answer> heard;
        M mode;
    };
    // With an Ok answer, "HX" gives triggered and "LW" gives streaming; an Ov answer streams even
    // after "HX"; no answer, or a command lacking the mode letter, leaves nothing heard and the
    // device idle.
    const Case cases[] = {
        {"triggered", A::Ok, "HX", Em61Mk2Answer::Ok, M::Triggered},
        {"Wheel", A::Ok, "LW", Em61Mk2Answer::Ok, M::Streaming},
        {"free-running", A::Ov, "HX", Em61Mk2Answer::Ov, M::Streaming},
        {"switched off", A::None, "HX", std::nullopt, M::Idle},
        {"a mode without its letter", A::Ok, "X", std::nullopt, M::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Em61Mk2Device device({c.answer});
        EXPECT_EQ(answer_of(device.receive(c.command)), c.heard);
        EXPECT_EQ(device.mode(), c.mode);
    }
}

// Each trigger gets one frame that the logger's framer takes whole and its decoder reads near the
// values played; kinds cycle and every third frame is marked.
TEST(Em61Mk2Device, OneFramePerTriggerReadByTheLoggersFramer) {
    Em61Mk2Signal signal;
    signal.kinds = "TD";
    signal.marker_every = 3;
    Em61Mk2Device device(signal);
    // The handshake must come before the triggers; its reply is not checked here.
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
    // Kinds cycle T, D, T, D, T, D, and the third and sixth frames are marked, turning T into M
    // and D into N.
    EXPECT_EQ(kinds, "TDMDTN");
}

}  // namespace
}  // namespace zel::devsim
