// The EM61-MK2 and EM61 executables headless with a script, on an instrument played by zel-devsim
// that keeps a copy of every byte it sent: the data file is checked against those bytes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/run/em61_state.h"
#include "instruments/em61/em61_frame.h"
#include "instruments/em61/em61_family.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "logged_run.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMk2FrameBytes = 15;  // 13 data bytes and 0x7F 0x7F

// The frames in what the instrument sent, handshake answers passed over.
std::vector<std::string> mk2_frames(const std::string& sent) {
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < sent.size();) {
        if (sent.compare(at, 2, "OK") == 0 || sent.compare(at, 2, "OV") == 0) {
            at += 2;
            continue;
        }
        if (at + kMk2FrameBytes > sent.size()) break;
        const std::string frame = sent.substr(at, kMk2FrameBytes);
        EXPECT_EQ(frame.substr(13), "\x7F\x7F") << "frame " << frames.size();
        frames.push_back(frame);
        at += kMk2FrameBytes;
    }
    return frames;
}

// What the logger stores of each frame once the first 98 have filled its reference ring: the
// data bytes with the averaged reference in bytes 10-12 and the received bytes 10-12 after them.
// An instrument that answered "OV" has its references divided for its range once measuring.
std::vector<std::string> mk2_stored(const std::vector<std::string>& frames, float ov_divisor = 1.0f) {
    std::vector<std::string> stored(frames.size());
    ReferenceRing ring;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(frames[i].data());
        const float reference = em61mk2_raw_reference(std::span<const std::uint8_t>(bytes, 13));
        if (i < kReferenceRingSize) {
            ring.fill(reference);
            continue;
        }
        const float average = ring.push(ov_divisor == 1.0f ? reference : reference / ov_divisor);
        const auto whole = static_cast<std::int16_t>(average);
        std::string s = frames[i].substr(0, 10);
        s += static_cast<char>(static_cast<std::uint16_t>(whole) >> 8);
        s += static_cast<char>(static_cast<std::uint16_t>(whole) & 0xFF);
        s += static_cast<char>(static_cast<int>((average - whole) * 100.0f));
        s += frames[i].substr(10, 3);
        stored[i] = s;
    }
    return stored;
}

// The EM61's frames: 15 characters before each carriage return.
std::vector<std::string> em61_frames(const std::string& sent) {
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < sent.size();) {
        if (sent.compare(at, 2, "OK") == 0 || sent.compare(at, 2, "OV") == 0) {
            at += 2;
            continue;
        }
        const std::size_t end = sent.find('\r', at);
        if (end == std::string::npos) break;
        EXPECT_EQ(end - at, kEm61FrameSize) << "frame " << frames.size();
        frames.push_back(sent.substr(at, end - at));
        at = end + 1;
    }
    return frames;
}

// Each stretch of Logging in the records is a run of consecutive frames of `stored`, stretches in
// the order sent; answers how many stretches there were and how many readings they held.
struct Stretches {
    int count = 0;
    std::size_t readings = 0;
};
Stretches logged_stretches(const std::vector<std::string>& records, const std::vector<std::string>& stored,
                           std::string_view kinds, std::size_t from, std::size_t width) {
    Stretches found;
    std::size_t next = from;
    bool in_stretch = false;
    for (const std::string& r : records) {
        if (r.substr(0, 9) == "X$PAUSED ") in_stretch = false;
        if (kinds.find(r[0]) == std::string_view::npos) continue;
        std::size_t at = next;
        if (in_stretch) {
            EXPECT_LT(at, stored.size());
            if (at >= stored.size()) break;
            EXPECT_EQ(r.substr(0, width), stored[at]) << "reading " << found.readings << " is not the next frame sent";
        } else {
            while (at < stored.size() && stored[at] != r.substr(0, width)) ++at;
            EXPECT_LT(at, stored.size()) << "reading " << found.readings << " matches no frame sent";
            if (at >= stored.size()) break;
            in_stretch = true;
            ++found.count;
        }
        next = at + 1;
        ++found.readings;
    }
    return found;
}

// The values of the offset records that carry a previous offset (those of line blocks and
// nullings), in file order, each with its index.
struct OffsetRecord {
    std::size_t index;
    double current;
    double previous;
};
std::vector<OffsetRecord> offset_records(const std::vector<std::string>& records) {
    std::vector<OffsetRecord> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& r = records[i];
        if (r[0] != 'O' || r.substr(11, 9) == std::string(9, ' ')) continue;
        found.push_back(
            {i, std::strtod(r.substr(1, 9).c_str(), nullptr), std::strtod(r.substr(11, 9).c_str(), nullptr)});
    }
    return found;
}

// Whether the values, as "%9.2f" prints them, are the recorded ones.
bool same_as_recorded(const std::vector<float>& values, const std::vector<double>& recorded) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        char text[32];
        std::snprintf(text, sizeof text, "%9.2f", static_cast<double>(values[c]));
        if (std::strtod(text, nullptr) != recorded[c]) return false;
    }
    return true;
}

using Em61Executables = LoggedRunTest;

// Normalisation, a Null started in Monitor that completes in Stand By, File, Go, Pause, a quick
// new line and Go again: every reading record is the frame the instrument sent with the averaged
// reference, in the order sent, with no frame lost inside a stretch of Logging; the offsets are
// the average of fifty frames after the first.
TEST_F(Em61Executables, AnEm61Mk2TriggeredRunRecordsEveryFrameAsTheInstrumentSentIt) {
    const LoggedRun run = log_run(
        ZEL_EM61MK2_EXE, kEm61Mk2Family, {"--kinds", "TD", "--marker-every", "7"},
        "key L\nwait 8000\nkey U\nwait 1000\nkey F\nwait 800\nkey Enter\nwait 4500\n"
        "key G\nwait 2000\nkey P\nwait 600\nkey Q\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1500\nkey P\nwait 600\n"
        "key X\nwait 600\nkey Enter\nwait 600\n",
        ".P61");
    const std::vector<std::string>& records = run.records;
    const std::vector<std::string> frames = mk2_frames(run.sent);
    const std::vector<std::string> stored = mk2_stored(frames);
    ASSERT_GT(frames.size(), kReferenceRingSize + 100);

    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"ch1[mV]", "ch2[mV]", "ch3[mV]", "ch4[mV]"}));
    const Stretches logged = logged_stretches(records, stored, "TDEFMNPQ", kReferenceRingSize, 16);
    EXPECT_EQ(logged.count, 2);
    EXPECT_GT(logged.readings, 10u);

    // The first line block's (zero), the nulling's after it, and the quick line's repeating them
    // with the offsets before.
    const std::vector<OffsetRecord> offsets = offset_records(records);
    ASSERT_EQ(offsets.size(), 12u);
    std::vector<double> nulled;
    for (std::size_t k = 4; k < 8; ++k) {
        nulled.push_back(offsets[k].current);
        EXPECT_EQ(offsets[k].previous, 0.0) << "the offsets before the nulling";
        EXPECT_EQ(records[offsets[k + 4].index], records[offsets[k].index]) << "the new line's block repeats them";
    }
    EXPECT_EQ(records[offsets[4].index - 1][0], '*') << "the nulling's records follow the first line block";
    // Some fifty frames after a skipped one average to exactly these offsets.
    bool found = false;
    for (std::size_t start = kReferenceRingSize; start + 51 < frames.size() && !found; ++start) {
        ReferenceRing ring;
        for (std::size_t i = 0; i < kReferenceRingSize; ++i) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(frames[i].data());
            ring.fill(em61mk2_raw_reference(std::span<const std::uint8_t>(b, 13)));
        }
        Em61Mk2Values averaged{}, sums{};
        for (std::size_t i = kReferenceRingSize; i <= start + 50; ++i) {
            Em61Mk2Buffer buffer{};
            std::memcpy(buffer.data(), frames[i].data(), 14);
            const Em61Mk2Reading reading = decode_em61mk2_frame(buffer, {}, true, ring, {});
            if (i > start)
                for (std::size_t c = 0; c < 4; ++c) sums[c] += reading.channels[c];
        }
        for (std::size_t c = 0; c < 4; ++c) averaged[c] = sums[c] / 50.0f;
        found = same_as_recorded({averaged.begin(), averaged.end()}, nulled);
    }
    EXPECT_TRUE(found) << "no fifty frames average to the recorded offsets";
}

// Null, File, Go in the Wheel survey mode (the instrument streams and the second reader takes
// every frame), Pause (back to triggers): the Wheel stretch is every frame sent, in order; the
// offsets are the average of fifty triggered frames after the first.
TEST_F(Em61Executables, AnEm61RunNullsAndRecordsTheWheelStreamFrameByFrame) {
    preset(kEm61Build, [](Settings& s) { s.survey_mode = 1; });
    const LoggedRun run = log_run(ZEL_EM61_EXE, kEm61Family, {"--marker-every", "5", "--rate", "10"},
                                  "key L\nwait 1500\nkey U\nwait 5000\nkey F\nwait 800\nkey Enter\nwait 800\n"
                                  "key G\nwait 2500\nkey P\nwait 1000\nkey X\nwait 600\nkey Enter\nwait 600\n",
                                  ".H61");
    const std::vector<std::string>& records = run.records;
    const std::vector<std::string> frames = em61_frames(run.sent);

    EXPECT_EQ(exported_channels(run.file), (std::vector<std::string>{"top_coil[mV]", "bottom_coil[mV]"}));
    const Stretches wheel = logged_stretches(records, frames, "TM", 0, kEm61FrameSize);
    EXPECT_EQ(wheel.count, 1);
    EXPECT_GE(wheel.readings, 15u) << "about ten frames a second for 2.5 s";

    // The nulling completed in Monitor: the header and the line block carry its offsets.
    const std::vector<OffsetRecord> offsets = offset_records(records);
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0].previous, 0.0);
    bool found = false;
    for (std::size_t start = 0; start + 51 <= frames.size() && !found; ++start) {
        std::vector<float> sums(2, 0.0f);
        for (std::size_t i = start + 1; i <= start + 50; ++i) {
            const Em61Reading r = decode_em61(frames[i], 0, {0.0f, 0.0f});
            for (std::size_t c = 0; c < 2; ++c) sums[c] += r.channels[c];
        }
        found = same_as_recorded({sums[0] / 50.0f, sums[1] / 50.0f}, {offsets[0].current, offsets[1].current});
    }
    EXPECT_TRUE(found) << "no fifty frames average to the recorded offsets";
}

// The BLU variant of a High Power instrument that runs freely ("OV"), as the triggered run above:
// normalisation, a Null, File, Go, Pause, a quick new line and Go again. Three offset channels;
// while Logging every frame the instrument streams is recorded, in order, as it sent it; the
// references it averages are divided for the instrument's range.
TEST_F(Em61Executables, AFreeRunningBluVariantRecordsEveryStreamedFrame) {
    // A reading interval shorter than the instrument's own: every frame is taken (no decimation).
    preset(kEm61Mk2BluBuild, [](Settings& s) { s.reading_interval = 0.05f; });
    const LoggedRun run = log_run(
        ZEL_EM61MK2_BLU_EXE, kEm61Mk2Family, {"--answer", "ov", "--rate", "14"},
        "key L\nwait 8500\nkey U\nwait 4500\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 2500\n"
        "key P\nwait 600\nkey Q\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1500\nkey P\nwait 600\n"
        "key X\nwait 600\nkey Enter\nwait 600\n",
        ".P61");
    const std::vector<std::string>& records = run.records;
    ASSERT_GT(records.size(), 3u);
    EXPECT_EQ(records[0].substr(0, 9), "ZELMK2H W") << "the BLU variant is a High Power instrument";
    EXPECT_EQ(records[2][15], '0') << "the start command was answered \"OV\"";

    // Frames streamed between the answer and the reader's start are emptied out with the port:
    // the normalisation starts at the first frame the reader took.
    const std::vector<std::string> frames = mk2_frames(run.sent);
    const auto first_reading = std::find_if(records.begin(), records.end(), [](const std::string& r) {
        return std::string_view("TDEFMNPQJKjk").find(r[0]) != std::string_view::npos;
    });
    ASSERT_NE(first_reading, records.end());
    std::vector<std::string> stored;
    for (std::size_t emptied = 0; emptied < 20 && emptied < frames.size(); ++emptied) {
        stored = mk2_stored({frames.begin() + static_cast<long>(emptied), frames.end()}, 1.152f);
        if (std::find(stored.begin(), stored.end(), first_reading->substr(0, 16)) != stored.end()) break;
    }
    const Stretches logged = logged_stretches(records, stored, "TDEFMNPQJKjk", kReferenceRingSize, 16);
    EXPECT_EQ(logged.count, 2);
    EXPECT_GE(logged.readings, 40u) << "some fourteen frames a second for 2.5 s and 1.5 s";

    // The nulling done in Monitor: both line blocks carry its three offsets and the zeros before.
    const std::vector<OffsetRecord> offsets = offset_records(records);
    ASSERT_EQ(offsets.size(), 6u) << "one offset record per channel in each line block";
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NE(offsets[k].current, 0.0) << "channel " << k + 1 << " was not nulled";
        EXPECT_EQ(offsets[k].previous, 0.0);
        EXPECT_EQ(records[offsets[k + 3].index], records[offsets[k].index]);
    }
}

// Frames of a kind not taken, frames with a broken end and noise between frames: no reading record
// comes from anything but a whole frame of a taken kind, each is one the instrument sent, in the
// order sent, and the run goes on to its end.
TEST_F(Em61Executables, FaultyFramesAreDroppedAndTheRunGoesOn) {
    // Frames of a kind not taken do not count towards the normalisation, and each broken end
    // costs a reconnect: it takes longer than on a sound line.
    const LoggedRun run = log_run(
        ZEL_EM61MK2_EXE, kEm61Mk2Family,
        {"--wrong-kind", "every=7", "--noise", "every=5", "--broken-end", "every=50", "--seed", "5"},
        "key L\nwait 12000\nkey F\nwait 800\nkey Enter\nwait 800\nkey G\nwait 4000\nkey P\n"
        "wait 600\nkey X\nwait 600\nkey Enter\nwait 600\n",
        ".P61");

    // Every stretch of 13 bytes the instrument ended with 0x7F 0x7F, in the order sent.
    const std::string& bytes = run.sent;
    std::vector<std::string> whole;
    for (std::size_t end = bytes.find("\x7F\x7F"); end != std::string::npos; end = bytes.find("\x7F\x7F", end + 2))
        if (end >= 13) whole.push_back(bytes.substr(end - 13, 13));
    std::size_t next = 0;
    std::size_t readings = 0;
    for (const std::string& r : run.records) {
        // Event records are "X$..."; a frame of the kind "X" would carry its gain byte there.
        if (r[0] == 'X') {
            EXPECT_EQ(r[1], '$') << "a frame of a kind not taken was recorded";
        }
        if (std::string_view("TDEFMNPQ").find(r[0]) == std::string_view::npos) continue;
        const std::string received = r.substr(0, 10) + r.substr(13, 3);
        while (next < whole.size() && whole[next] != received) ++next;
        ASSERT_LT(next, whole.size()) << "reading " << readings << " is no frame sent, or out of order";
        ++next;
        ++readings;
    }
    EXPECT_GE(readings, 8u);
}

}  // namespace
}  // namespace zel::test
