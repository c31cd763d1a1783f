// The simulated EM38-MK2: frames of the right bytes, a status that reads as the orientation and
// marker asked for, readings that suit the orientation, awkward bytes among the data, faults that
// spoil only their own frame, and the options.
#include "tools/devsim/em38mk2_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/devsim/emitter.h"
#include "tools/devsim/options.h"

namespace zel::devsim {
namespace {

using namespace std::string_literals;

constexpr std::uint8_t kEnd = 0xFF;

std::uint8_t byte_at(const std::string& s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

// A raw value as the logger reads it, before its factor and corrections.
double reading(std::uint16_t raw, double factor) {
    return (raw * 5 / 1024.0 - 160.0) * 8.0 * factor;
}

Em38Mk2Raw raw_of_frame(const std::string& frame) {
    Em38Mk2Raw raw{};
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = byte_at(frame, 2 + 2 * i) << 8 | byte_at(frame, 3 + 2 * i);
    return raw;
}

// The status byte as the logger reads it: below 4 horizontal; 2 and 6 not marked.
struct StatusRead {
    char dipole;
    bool marked;
    bool operator==(const StatusRead&) const = default;
};
StatusRead read_status(std::uint8_t s) {
    return {s < 4 ? 'H' : 'V', s != 2 && s != 6};
}

// What a reader takes from the bytes: at a 0xFF after a 0xFF with "T" or "t" fifteen bytes before
// it, the fourteen data bytes; the collection restarts after a frame and beyond 180 bytes.
std::vector<std::string> frames_read(const std::string& bytes) {
    std::vector<std::string> frames;
    std::string collected;
    for (const char c : bytes) {
        collected.push_back(c);
        if (collected.size() > 180) {
            collected.clear();
            continue;
        }
        const std::size_t p = collected.size() - 1;
        if (byte_at(collected, p) != kEnd || p < 15 || byte_at(collected, p - 1) != kEnd) continue;
        if (collected[p - 15] != 'T' && collected[p - 15] != 't') continue;
        frames.push_back(collected.substr(p - 15, 14));
        collected.clear();
    }
    return frames;
}

TEST(DevsimEm38Mk2, FramesAsTheMeterSendsThem) {
    const Em38Mk2Raw raw{0x8100, 0x8000, 0x0D0A, 0xFF00, 0x00FF, 0x1234};
    EXPECT_EQ(em38mk2_frame(6, raw), "T\x06\x81\0\x80\0\x0D\x0A\xFF\0\0\xFF\x12\x34\xFF\xFF"s);

    struct Case {
        char dipole;
        bool marked;
    };
    for (const Case c : {Case{'V', false}, Case{'V', true}, Case{'H', false}, Case{'H', true}}) {
        EXPECT_EQ(read_status(em38mk2_status(c.dipole, c.marked)), (StatusRead{c.dipole, c.marked}))
            << c.dipole << c.marked;
    }

    // Raw values are sent as given; the marker on every third frame.
    const Em38Mk2Signal signal{.raw = raw, .dipole = 'H', .marker_every = 3};
    std::mt19937 random(1);
    std::vector<StatusRead> statuses;
    for (unsigned long n = 0; n < 6; ++n) {
        const std::string frame = em38mk2_emission(signal, {}, n, n * 0.047, random);
        ASSERT_EQ(frame.size(), 16u);
        EXPECT_EQ(raw_of_frame(frame), raw);
        statuses.push_back(read_status(byte_at(frame, 1)));
    }
    const StatusRead plain{'H', false}, marked{'H', true};
    EXPECT_EQ(statuses, (std::vector<StatusRead>{plain, plain, marked, plain, plain, marked}));
}

// Vertical, then turned over after 5 s: the status follows, the readings with it, and both
// orientations give a calibration more than 30 frames in 2 s at the meter's own rate.
TEST(DevsimEm38Mk2, ReadingsFollowTheOrientation) {
    const Em38Mk2Signal signal{.horizontal_after = 5.0};
    const double rate = em38mk2_frame_rate();
    EXPECT_GT(2.0 * rate, 30.0);
    std::mt19937 random(1);
    std::set<std::uint8_t> data_bytes;
    for (unsigned long n = 0; n < 600; ++n) {
        const double seconds = n / rate;
        const std::string frame = em38mk2_emission(signal, {}, n, seconds, random);
        ASSERT_EQ(frame.size(), 16u);
        ASSERT_EQ(frame.substr(14), "\xFF\xFF");
        const bool vertical = seconds < 5.0;
        SCOPED_TRACE(n);
        EXPECT_EQ(read_status(byte_at(frame, 1)), (StatusRead{vertical ? 'V' : 'H', false}));
        const Em38Mk2Raw raw = raw_of_frame(frame);
        // Conductivities in mS/m and inphase values in ppt within their swing round the centres.
        const double conductivity_1 = reading(raw[2], 1.0);
        const double inphase_1 = reading(raw[3], 0.028819);
        const double conductivity_05 = reading(raw[0], 1.0);
        const double inphase_05 = reading(raw[1], 0.00720475);
        EXPECT_NEAR(conductivity_1, vertical ? 20.0 : 10.0, 6.05);
        EXPECT_NEAR(inphase_1, vertical ? 3.0 : 1.5, 1.05);
        EXPECT_NEAR(conductivity_05, vertical ? 14.0 : 7.0, 4.05);
        EXPECT_NEAR(inphase_05, vertical ? 1.5 : 0.8, 0.55);
        EXPECT_EQ(raw[4], n % 256) << "the first auxiliary value counts frames";
        for (std::size_t i = 2; i < 14; ++i) data_bytes.insert(byte_at(frame, i));
    }
    for (const std::uint8_t b : {0x00, 0x0A, 0x0D, 0xFF}) EXPECT_TRUE(data_bytes.contains(b)) << int(b);

    // The values move: a profile of a still meter would show nothing.
    const Em38Mk2Raw at_start = em38mk2_values(signal, 0, 0.0);
    const Em38Mk2Raw later = em38mk2_values(signal, 0, 2.5);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(at_start[i], later[i]) << i;
}

TEST(DevsimEm38Mk2, FaultsSpoilOnlyTheirOwnFrame) {
    Faults faults;
    faults.noise = *FaultRule::parse("every=2");
    faults.wrong_kind = *FaultRule::parse("every=3");
    faults.broken_end = *FaultRule::parse("every=5");
    const Em38Mk2Signal signal;
    std::mt19937 random(7);
    std::string stream;
    std::vector<std::string> expected;
    for (unsigned long n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        const double seconds = n * 0.047;
        const std::string clean = em38mk2_emission(signal, {}, n, seconds, random);
        const std::string sent = em38mk2_emission(signal, faults, n, seconds, random);
        const bool noisy = n % 2 == 1, wrong = n % 3 == 2, broken = n % 5 == 4;
        ASSERT_GE(sent.size(), 16u);
        const std::string noise = sent.substr(0, sent.size() - 16);
        EXPECT_EQ(!noise.empty(), noisy);
        EXPECT_EQ(noise.find_first_of("Tt\xFF"s), std::string::npos) << "noise that could make a frame";
        std::string want = clean;
        if (wrong) want.front() = 'X';
        if (broken) want.back() = '\0';
        EXPECT_EQ(sent.substr(noise.size()), want);
        stream += sent;
        if (!wrong && !broken) expected.push_back(clean.substr(0, 14));
    }
    EXPECT_EQ(frames_read(stream), expected) << "a spoilt frame takes no good frame with it";
}

// After its third frame the meter sends nothing for the time asked, then frames again at its beat.
TEST(DevsimEm38Mk2, FallsSilentOnceAndComesBack) {
    const std::vector<std::string_view> args{"em38mk2", "--link",       "/tmp/mk2", "--silent-after", "3", "--rate",
                                             "10",      "--silent-for", "0.45"};
    const ParsedOptions parsed = parse_options(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    Emitter emitter(*parsed.options, {});
    std::string sent;
    for (unsigned long epoch = 0; epoch < 12; ++epoch) sent += emitter.emission(epoch).empty() ? '.' : 'F';
    EXPECT_EQ(sent, "FFF.....FFFF");
}

std::vector<std::string_view> mk2_args(std::initializer_list<std::string_view> rest) {
    std::vector<std::string_view> args{"em38mk2", "--link", "/tmp/mk2"};
    args.insert(args.end(), rest);
    return args;
}

TEST(DevsimEm38Mk2, OptionsSetTheMeter) {
    const ParsedOptions plain = parse_options(mk2_args({}));
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->device, Device::Em38Mk2);
    EXPECT_DOUBLE_EQ(plain.options->rate, 1000.0 / 47);
    EXPECT_EQ(plain.options->em38mk2.dipole, 'V');
    EXPECT_FALSE(plain.options->em38mk2.raw);

    const ParsedOptions set = parse_options(
        mk2_args({"--type", "1", "--raw", "0x8100,33024,0,65535,0x0d0A,7", "--orientation", "h", "--marker-every", "9",
                  "--wrong-kind", "every=4", "--broken-end", "p=0.5", "--noise", "every=3", "--rate", "2000"}));
    ASSERT_TRUE(set.options) << set.error;
    const Em38Mk2Signal& s = set.options->em38mk2;
    EXPECT_EQ(s.type, 1);
    EXPECT_EQ(s.raw, (Em38Mk2Raw{0x8100, 0x8100, 0, 0xFFFF, 0x0D0A, 7}));
    EXPECT_EQ(s.dipole, 'H');
    EXPECT_EQ(s.marker_every, 9u);
    EXPECT_EQ(set.options->faults.wrong_kind.every, 4u);
    EXPECT_DOUBLE_EQ(set.options->faults.broken_end.probability, 0.5);
    EXPECT_EQ(set.options->faults.noise.every, 3u);
    EXPECT_DOUBLE_EQ(set.options->rate, 2000.0);

    const ParsedOptions turned = parse_options(mk2_args({"--horizontal-after", "12.5"}));
    ASSERT_TRUE(turned.options) << turned.error;
    EXPECT_EQ(turned.options->em38mk2.horizontal_after, 12.5);

    const std::vector<std::vector<std::string_view>> bad = {
        mk2_args({"--type", "0"}),
        mk2_args({"--type", "3"}),
        mk2_args({"--raw", "1,2,3,4,5"}),
        mk2_args({"--raw", "1,2,3,4,5,6,7"}),
        mk2_args({"--raw", "1,2,3,4,5,65536"}),
        mk2_args({"--raw", "1,2,,4,5,6"}),
        mk2_args({"--raw", "1,2,3,4,5,-6"}),
        mk2_args({"--orientation", "x"}),
        mk2_args({"--horizontal-after", "-1"}),
        mk2_args({"--rate", "2001"}),
        mk2_args({"--cut-frame", "every=2"}),
        mk2_args({"--silent-after", "3"}),
        {"em", "--link", "/tmp/em", "--model", "em31", "--raw", "1,2,3,4,5,6"},
        {"em61mk2", "--link", "/tmp/e", "--orientation", "h"},
        {"grad601", "--link", "/tmp/g", "--horizontal-after", "3"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const std::string_view a : args) line += std::string(a) + " ";
        EXPECT_FALSE(parse_options(args).options) << line;
    }
}

}  // namespace
}  // namespace zel::devsim
