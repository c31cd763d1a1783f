// The simulated EM family meters: status bytes that decode to what was asked, frames of the
// right text, values that move, faults that spoil only their own frame, and the options.
#include "tools/devsim/em_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/devsim/emitter.h"
#include "tools/devsim/options.h"

namespace zel::devsim {
namespace {

using namespace std::string_literals;

// The status byte taken apart as the logger's decoder does: bits off from the top, by thresholds.
struct StatusRead {
    bool marked = false;
    char dipole = 'V';
    int divisor = 1;
    EmComponent component = EmComponent::Conductivity;
    int spacing = 0;
    int range_code = 0;
    bool operator==(const StatusRead&) const = default;
};

// Worked through for EM31 0x26: 38 is below 64, so it is unmarked; at 32 or more it is vertical
// and leaves 6; that is below 16 and not over 7, so the range code is 6.
StatusRead read_status(EmModel model, std::uint8_t byte) {
    StatusRead r;
    // Bit 128 is dropped first, so it never changes the reading; the tests check it separately.
    int s = byte >= 128 ? byte - 128 : byte;
    if (s >= 64) r.marked = true, s -= 64;
    if (model == EmModel::Em34) {
        if (s < 32)
            r.dipole = 'V';
        else
            r.dipole = 'H', s -= 32;
        // On the EM34, values under 16 mean 20 m with bit 8 ignored, 16 to 23 mean 10 m, and 24 up
        // mean 40 m; for example, 0x1D is 29, so it is vertical, 40 m, range 5.
        if (s < 16)
            r.spacing = 20, s = s > 7 ? s - 8 : s;
        else if (s < 24)
            r.spacing = 10, s -= 16;
        else
            r.spacing = 40, s -= 24;
        r.range_code = s;
        return r;
    }
    // The other models read the dipole bit the opposite way from the EM34: below 32 is horizontal.
    if (s < 32)
        r.dipole = 'H';
    else
        r.dipole = 'V', s -= 32;
    if (s >= 16) r.divisor = 8, s -= 16;
    if (s > 7) s -= 8;
    // Only the EM38DD and EM38 carry a component: values below 4 are inphase, others lose 4, so
    // their range code fits in 0 to 3.
    if (model == EmModel::Em38dd || model == EmModel::Em38) {
        if (s < 4)
            r.component = EmComponent::Inphase;
        else
            s -= 4;
    }
    r.range_code = s;
    return r;
}

// For example, EM38 0x33 is 51: vertical leaves 19, the divisor 8 leaves 3, and below 4 means
// inphase, range 3.
TEST(DevsimEm, StatusBytesOfTheParts) {
    struct Case {
        EmModel model;
        EmStatusParts parts;
        std::uint8_t status;
    };
    const Case cases[] = {
        {EmModel::Em31, {.dipole = 'V', .range_code = 6}, 0x26},
        {EmModel::Em31, {.dipole = 'H', .divisor = 8, .range_code = 4}, 0x14},
        {EmModel::Em38b, {.dipole = 'V', .divisor = 8, .range_code = 1}, 0x31},
        {EmModel::Em38dd, {.dipole = 'V', .range_code = 3}, 0x27},
        {EmModel::Em38dd, {.dipole = 'H', .range_code = 0, .component = EmComponent::Inphase}, 0x00},
        {EmModel::Em38, {.dipole = 'V', .divisor = 8, .range_code = 3, .component = EmComponent::Inphase}, 0x33},
        {EmModel::Em34, {.dipole = 'V', .range_code = 4, .spacing = 20}, 0x04},
        {EmModel::Em34, {.dipole = 'H', .range_code = 2, .spacing = 10}, 0x32},
        {EmModel::Em34, {.dipole = 'V', .range_code = 5, .spacing = 40}, 0x1D},
    };
    for (const Case& c : cases) EXPECT_EQ(em_status(c.model, c.parts), c.status) << int(c.status);
}

// Every combination of parts, marked or not, with or without bit 128, reads back as asked.
TEST(DevsimEm, EveryStatusDecodesToWhatWasAsked) {
    // every=1 fires on every frame, so the high bit is set whenever bit 128 of the case asks for
    // it.
    const FaultRule always = *FaultRule::parse("every=1");
    for (const EmModel model : {EmModel::Em31, EmModel::Em38b, EmModel::Em38dd, EmModel::Em38, EmModel::Em34}) {
        const bool em34 = model == EmModel::Em34;
        const bool with_component = model == EmModel::Em38dd || model == EmModel::Em38;
        // Bit 1 picks the dipole, bit 2 the divisor (or 10 m on the EM34), bit 4 the component (or
        // 40 m, unless bit 2 already chose 10 m), bits 8 to 32 the range code, bit 64 the marker
        // and bit 128 the high bit.
        for (int bits = 0; bits < 256; ++bits) {
            EmSignal signal{.model = model};
            EmStatusParts& p = signal.parts;
            p.dipole = bits & 1 ? 'H' : 'V';
            p.divisor = !em34 && bits & 2 ? 8 : 1;
            p.component = with_component && bits & 4 ? EmComponent::Inphase : EmComponent::Conductivity;
            p.spacing = em34 ? (bits & 2 ? 10 : bits & 4 ? 40 : 20) : 0;
            p.range_code = (bits >> 3) & (with_component ? 3 : 7);
            const bool marked = bits & 64;
            // marker_every 1 marks frame 0 itself; 0 leaves every frame unmarked.
            signal.marker_every = marked ? 1 : 0;
            if (bits & 128) signal.high_bit = always;
            std::mt19937 random(1);
            const std::string frame = em_emission(signal, {}, 0, 0.0, random);
            ASSERT_EQ(frame.size(), 13u);
            const auto status = static_cast<std::uint8_t>(frame[1]);
            EXPECT_EQ(status >= 128, bool(bits & 128));
            StatusRead asked{marked, p.dipole, p.divisor, p.component, p.spacing, p.range_code};
            // Models without a component encode none, so they read back as conductivity.
            if (!with_component) asked.component = EmComponent::Conductivity;
            EXPECT_EQ(read_status(model, status), asked) << "model " << int(model) << " bits " << bits;
        }
    }
}

TEST(DevsimEm, FramesAsTheMetersSendThem) {
    // A full frame is 13 bytes: T, the raw status byte, two signed four-digit values and a
    // carriage return.
    EXPECT_EQ(em_frame(0x26, -1200, 45), "T&-1200+0045\r");
    EXPECT_EQ(em_frame(0x00, 0, -9999), "T\0+0000-9999\r"s);
    EXPECT_EQ(em_short_frame(0x26, 123), "T&+0123\r");
    // The ICE31 frame has no status byte; two three-digit values are padded with spaces to the
    // same 13 bytes.
    EXPECT_EQ(ice31_frame(250, 7), "T250 007    \r");

    // A raw status byte is sent as given, the marker added on every third frame.
    EmSignal signal{.model = EmModel::Em38,
                    .status = 0x26,
                    .short_frame = true,
                    .shape = EmShape::Fixed,
                    .first = 77,
                    .marker_every = 3};
    std::mt19937 random(1);
    std::vector<std::string> frames;
    for (unsigned long n = 0; n < 3; ++n) frames.push_back(em_emission(signal, {}, n, n * 0.072, random));
    // Marking adds 64 to the status, so '&' (0x26) becomes 'f' (0x66) on the third frame.
    EXPECT_EQ(frames, (std::vector<std::string>{"T&+0077\r", "T&+0077\r", "Tf+0077\r"}));
    signal = *em_signal_of("ice31");
    signal.shape = EmShape::Fixed;
    signal.marker_every = 1;
    EXPECT_EQ(em_emission(signal, {}, 0, 0.0, random), "T250 120    \r") << "the ICE31 has no status byte";
}

TEST(DevsimEm, ValuesMoveRoundTheirCentresWithinTheirText) {
    // The first value swings 400 either side of -1200, from -1600 to -800; the second swings from
    // -800 to 0. Sampling every 0.1 s over the 20 s period reaches both extremes exactly.
    EmSignal sine{.shape = EmShape::Sine, .first = -1200, .second = -400, .swing = 400, .swing_seconds = 20.0};
    int low = 0, high = -9999;
    for (int tenth = 0; tenth < 200; ++tenth) {
        const auto [first, second] = em_values(sine, tenth * 0.1);
        EXPECT_GE(first, -1600);
        EXPECT_LE(first, -800);
        EXPECT_GE(second, -800);
        EXPECT_LE(second, 0);
        low = std::min(low, first);
        high = std::max(high, first);
    }
    EXPECT_EQ(low, -1600);
    EXPECT_EQ(high, -800);
    // At time 0 the first value sits at its centre and the second, a quarter period behind, sits
    // at its low end.
    EXPECT_EQ(em_values(sine, 0.0), (std::array<int, 2>{-1200, -800})) << "the second a quarter swing behind";

    EmSignal ramp = sine;
    ramp.shape = EmShape::Ramp;
    // The ramp starts at centre minus swing and climbs 40 per second: -1600 at 0 s, -1200 at 10 s,
    // -1000 at 15 s.
    EXPECT_EQ(em_values(ramp, 0.0)[0], -1600);
    EXPECT_EQ(em_values(ramp, 10.0)[0], -1200);
    EXPECT_EQ(em_values(ramp, 15.0)[0], -1000);

    EmSignal fixed = sine;
    fixed.shape = EmShape::Fixed;
    EXPECT_EQ(em_values(fixed, 7.3), (std::array<int, 2>{-1200, -400}));

    // Values are clamped to ±9999, which is what four digits can hold: 9800 + 400 gives 9999, and
    // -9800 - 400 gives -9999.
    EmSignal near_limit{.first = 9800, .second = -9800, .swing = 400};
    EXPECT_EQ(em_values(near_limit, 5.0), (std::array<int, 2>{9999, -9800}));
    EXPECT_EQ(em_values(near_limit, 0.0), (std::array<int, 2>{9800, -9999}));
    EmSignal ice = *em_signal_of("ice31");
    ice.first = 950;
    ice.second = 30;
    // ICE31 values are clamped to 0 to 999 instead: 950 rises to 999, and 30 falls to 0.
    EXPECT_EQ(em_values(ice, 5.0), (std::array<int, 2>{999, 30}));
    EXPECT_EQ(em_values(ice, 0.0), (std::array<int, 2>{950, 0}));
}

// What the logger's reader takes from the bytes: at a carriage return with at least a frame's
// length before it, the last frame-length bytes; fewer stay for the next one.
std::vector<std::string> frames_read(const std::string& bytes, std::size_t length) {
    // The carriage return is never collected, so each frame read lacks it; the expected frames are
    // cut to length for that reason.
    std::vector<std::string> frames;
    std::string collected;
    for (const char c : bytes) {
        if (c != '\r') {
            collected.push_back(c);
            if (collected.size() > 180) collected.clear();
            continue;
        }
        if (collected.size() < length) continue;
        frames.push_back(collected.substr(collected.size() - length));
        collected.clear();
    }
    return frames;
}

TEST(DevsimEm, FaultsSpoilOnlyTheirOwnFrame) {
    struct Case {
        const char* model;
        bool short_frame;
        std::size_t length;
        std::string cut;  // of the clean frame, status "&"
    };
    // A cut keeps the first bytes and the carriage return: 13 bytes become 8, and the short 8-byte
    // frame becomes 3. Those bytes fall short of a frame's length, stay collected, and then drop
    // away when the next frame's last bytes are taken.
    const Case cases[] = {
        {"em31", false, 12, "T&-1200\r"},
        {"em38", true, 7, "T&\r"},
        {"ice31", false, 12, "T250 12\r"},
    };
    Faults faults;
    faults.noise = *FaultRule::parse("every=2");
    faults.wrong_kind = *FaultRule::parse("every=3");
    faults.cut_frame = *FaultRule::parse("every=5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EmSignal signal = *em_signal_of(c.model);
        signal.short_frame = c.short_frame;
        signal.status = '&';
        signal.shape = EmShape::Fixed;
        std::mt19937 random(7);
        std::string stream;
        std::vector<std::string> expected;
        for (unsigned long n = 0; n < 120; ++n) {
            // Both emissions draw from one generator, clean first, so the noise comes from later
            // draws.
            const std::string clean = em_emission(signal, {}, n, 0.0, random);
            const std::string sent = em_emission(signal, faults, n, 0.0, random);
            // With these rules, a fault fires on the every-th frame counting from one, so at n % 2
            // == 1, n % 3 == 2 and n % 5 == 4.
            const bool noisy = n % 2 == 1, wrong = n % 3 == 2, cut = n % 5 == 4;
            // Noise comes before the frame, so the frame is taken from the end of what was sent.
            const std::string frame = sent.substr(sent.size() - (cut ? c.cut.size() : clean.size()));
            EXPECT_EQ(sent.size() > frame.size(), noisy) << n;
            // The noise never holds a carriage return, so it cannot close a frame early.
            EXPECT_EQ(std::count(sent.begin(), sent.end(), '\r'), 1) << "one carriage return: the frame's own";
            std::string want = cut ? c.cut : clean;
            if (wrong) want[0] = 'X';
            EXPECT_EQ(frame, want) << n;
            stream += sent;
            if (!wrong && !cut) expected.push_back(clean.substr(0, c.length));
        }
        std::vector<std::string> good;
        for (const std::string& f : frames_read(stream, c.length)) {
            // Leftovers of noise, and frames whose kind was turned to X, come out too; only those
            // starting with T count.
            if (f[0] == 'T') good.push_back(f);
        }
        EXPECT_EQ(good, expected) << "a cut frame takes no good frame with it";
    }
}

// After its third frame the meter sends nothing for the time asked, then frames again at its beat.
TEST(DevsimEm, FallsSilentOnceAndComesBack) {
    // At rate 10 each epoch is 0.1 s. After frames 0 to 2, silence from 0.3 s lasts 0.45 s, to
    // 0.75 s, so epochs 3 to 7 are empty and epoch 8 is the first beat after it.
    const std::vector<std::string_view> args{"em", "--link", "/tmp/em", "--model",      "em31", "--silent-after",
                                             "3",  "--rate", "10",      "--silent-for", "0.45"};
    const ParsedOptions parsed = parse_options(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    Emitter emitter(*parsed.options, {});
    std::string sent;
    for (unsigned long epoch = 0; epoch < 12; ++epoch) sent += emitter.emission(epoch).empty() ? '.' : 'F';
    EXPECT_EQ(sent, "FFF.....FFFF");
}

std::vector<std::string_view> em_args(std::initializer_list<std::string_view> rest) {
    std::vector<std::string_view> args{"em", "--link", "/tmp/em"};
    args.insert(args.end(), rest);
    return args;
}

TEST(DevsimEm, OptionsSetTheMeter) {
    const ParsedOptions dd = parse_options(em_args(
        {"--model",      "em38dd", "--dipole",       "h",       "--divisor",    "8",       "--component", "inphase",
         "--range-code", "3",      "--marker-every", "10",      "--high-bit",   "every=4", "--shape",     "ramp",
         "--first",      "-300",   "--cut-frame",    "every=9", "--wrong-kind", "p=0.1"}));
    ASSERT_TRUE(dd.options) << dd.error;
    const EmSignal& s = dd.options->em;
    EXPECT_EQ(dd.options->device, Device::Em);
    EXPECT_EQ(s.model, EmModel::Em38dd);
    // 0x13 is 19: below 32 is horizontal, 16 is the divisor 8, and 3 below 4 is inphase with range
    // code 3.
    EXPECT_EQ(em_status(s.model, s.parts), 0x13);
    EXPECT_EQ(s.marker_every, 10u);
    EXPECT_EQ(s.high_bit.every, 4u);
    EXPECT_EQ(s.shape, EmShape::Ramp);
    EXPECT_EQ(s.first, -300);
    EXPECT_EQ(dd.options->faults.cut_frame.every, 9u);
    // The default rate gives a frame every 91 ms for the EM38DD and every 72 ms for the
    // short-frame EM38.
    EXPECT_DOUBLE_EQ(dd.options->rate, 1000.0 / 91);

    const ParsedOptions old = parse_options(
        em_args({"--short-frame", "--model", "em38", "--status", "0x26", "--silent-after", "20", "--silent-for", "3"}));
    ASSERT_TRUE(old.options) << old.error;
    EXPECT_TRUE(old.options->em.short_frame);
    EXPECT_EQ(old.options->em.status, 0x26);
    EXPECT_DOUBLE_EQ(old.options->rate, 1000.0 / 72);
    EXPECT_EQ(old.options->triggered.silent_after, 20u);

    const ParsedOptions pushed = parse_options(em_args({"--model", "em34", "--spacing", "40", "--rate", "1099"}));
    ASSERT_TRUE(pushed.options) << pushed.error;
    EXPECT_DOUBLE_EQ(pushed.options->rate, 1099.0);
    // 0x1C is 28: below 32 is vertical on the EM34, 24 marks 40 m, and 4 is left as the range
    // code.
    EXPECT_EQ(em_status(EmModel::Em34, pushed.options->em.parts), 0x1C) << "vertical, 40 m, range code 4";

    // Among the rejected options: a missing model, options the chosen model lacks, a raw status
    // together with its parts, status 0x0d (the carriage return that ends a frame) or above a
    // byte, values beyond their digits, and a rate of 2001.
    const std::vector<std::vector<std::string_view>> bad = {
        em_args({}),
        em_args({"--model", "em61"}),
        em_args({"--model", "em31", "--short-frame"}),
        em_args({"--model", "em31", "--spacing", "10"}),
        em_args({"--model", "em34", "--divisor", "8"}),
        em_args({"--model", "em34", "--component", "inphase"}),
        em_args({"--model", "em38", "--range-code", "4"}),
        em_args({"--model", "em31", "--divisor", "2"}),
        em_args({"--model", "em31", "--status", "0x0d"}),
        em_args({"--model", "em31", "--status", "256"}),
        em_args({"--model", "em31", "--status", "0x26", "--dipole", "h"}),
        em_args({"--model", "ice31", "--dipole", "v"}),
        em_args({"--model", "ice31", "--first", "-1"}),
        em_args({"--model", "em31", "--first", "10000"}),
        em_args({"--model", "em31", "--rate", "2001"}),
        {"grad601", "--link", "/tmp/g", "--short-frame"},
        {"f3", "--link", "/tmp/f", "--model", "em31"},
    };
    for (const auto& args : bad) {
        // The arguments are joined into one line to name the failing case.
        std::string line;
        for (const std::string_view a : args) line += std::string(a) + " ";
        EXPECT_FALSE(parse_options(args).options) << line;
    }
}

}  // namespace
}  // namespace zel::devsim
