// The EM61-MK2 and EM61 executables headless with a script, on an instrument played by zel-devsim
// that keeps a copy of every byte it sent: the data file is checked against those bytes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/run/em61_state.h"
#include "instruments/em61/em61_family.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "simulated_devices.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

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
std::vector<std::string> mk2_stored(const std::vector<std::string>& frames) {
    std::vector<std::string> stored(frames.size());
    ReferenceRing ring;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(frames[i].data());
        const float reference = em61mk2_raw_reference(std::span<const std::uint8_t>(bytes, 13));
        if (i < kReferenceRingSize) {
            ring.fill(reference);
            continue;
        }
        const float average = ring.push(reference);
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

bool is_reading(const std::string& record) { return std::string_view("TDEFMNPQ").find(record[0]) != std::string_view::npos; }

class Em61Executables : public ::testing::Test {
protected:
    std::filesystem::path data_file(std::string_view extension) const {
        std::error_code e;
        for (std::filesystem::recursive_directory_iterator it(root.path(), e), end; !e && it != end; it.increment(e))
            if (it->path().extension() == extension) return it->path();
        return {};
    }

    int run(const char* exe, const SimulatedDevices& devices, const std::string& steps) {
        const std::filesystem::path script = scratch / "steps.txt";
        std::ofstream(script) << steps;
        ChildProcess zel({exe, "--headless", "--root", root.path().string(), "--script", script.string(), "--port",
                          "COM1=" + devices.instrument(), "--port", "COM2=" + devices.gps()},
                         scratch / "zel.err");
        EXPECT_TRUE(zel.started());
        const std::optional<int> code = zel.wait_exit(90s);
        error_text = zel.error_text();
        return code.value_or(-1);
    }

    TempDir root{"zel-em61-run"};
    TempDir scratch{"zel-em61-devices"};
    std::string error_text;
};

// Normalisation, a Null started in Monitor that completes in Stand By, File, Go, Pause, a quick
// new line and Go again: every reading record is the frame the instrument sent with the averaged
// reference, in the order sent, with no frame lost inside a stretch of Logging; the offsets are
// the average of fifty frames after the first.
TEST_F(Em61Executables, AnEm61Mk2TriggeredRunRecordsEveryFrameAsTheInstrumentSentIt) {
    const std::filesystem::path sent = scratch / "sent.bin";
    SimulatedDevices devices(kEm61Mk2Family, scratch, {"--sent", sent.string(), "--kinds", "TD", "--marker-every", "7"});
    ASSERT_TRUE(devices.ready());
    const int code = run(ZEL_EM61MK2_EXE, devices,
                         "key L\nwait 8000\nkey U\nwait 1000\nkey F\nwait 800\nkey Enter\nwait 4500\n"
                         "key G\nwait 2000\nkey P\nwait 600\nkey Q\nwait 600\nkey Enter\nwait 600\nkey G\nwait 1500\nkey P\nwait 600\n"
                         "key X\nwait 600\nkey Enter\nwait 600\n");
    EXPECT_EQ(code, 0) << error_text;
    const std::filesystem::path file = data_file(".P61");
    ASSERT_FALSE(file.empty());
    const std::vector<std::string> records = data_records(file);
    const std::vector<std::string> frames = mk2_frames(file_bytes(sent));
    const std::vector<std::string> stored = mk2_stored(frames);
    ASSERT_GT(frames.size(), kReferenceRingSize + 100);

    // Each stretch of Logging is a run of consecutive frames; stretches follow one another.
    std::size_t next = kReferenceRingSize;
    int stretches = 0;
    std::size_t readings = 0;
    bool in_stretch = false;
    for (const std::string& r : records) {
        if (r.substr(0, 9) == "X$PAUSED ") in_stretch = false;
        if (!is_reading(r)) continue;
        std::size_t at = next;
        if (in_stretch) {
            ASSERT_LT(at, stored.size());
            EXPECT_EQ(r.substr(0, 16), stored[at]) << "reading " << readings << " is not the next frame sent";
        } else {
            while (at < stored.size() && stored[at] != r.substr(0, 16)) ++at;
            ASSERT_LT(at, stored.size()) << "reading " << readings << " matches no frame sent";
            in_stretch = true;
            ++stretches;
        }
        next = at + 1;
        ++readings;
    }
    EXPECT_EQ(stretches, 2);
    EXPECT_GT(readings, 10u);

    // The nulling's records follow the first line block; the quick line's block repeats them with
    // the offsets before.
    std::vector<std::size_t> offset_at;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i][0] == 'O' && records[i].substr(11, 9) != std::string(9, ' ')) offset_at.push_back(i);
    // The first line block's (zero), the nulling's, and the quick line's.
    ASSERT_EQ(offset_at.size(), 12u);
    std::vector<double> nulled;
    for (std::size_t k = 4; k < 8; ++k) {
        nulled.push_back(std::strtod(records[offset_at[k]].substr(1, 9).c_str(), nullptr));
        EXPECT_EQ(records[offset_at[k]].substr(11, 9), "     0.00") << "the offsets before the nulling";
        EXPECT_EQ(records[offset_at[k + 4]], records[offset_at[k]]) << "the new line's block repeats them";
        EXPECT_EQ(records[offset_at[k] - 1][0], k == 4 ? '*' : 'O') << "written after the first line block";
    }
    // Some fifty frames after a skipped one average to exactly these offsets.
    bool found = false;
    for (std::size_t start = kReferenceRingSize; start + 51 < frames.size() && !found; ++start) {
        ReferenceRing ring;
        for (std::size_t i = 0; i < kReferenceRingSize; ++i) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(frames[i].data());
            ring.fill(em61mk2_raw_reference(std::span<const std::uint8_t>(b, 13)));
        }
        Em61Mk2Values offsets{}, sums{};
        for (std::size_t i = kReferenceRingSize; i <= start + 50; ++i) {
            Em61Mk2Buffer buffer{};
            std::memcpy(buffer.data(), frames[i].data(), 14);
            const Em61Mk2Reading reading = decode_em61mk2_frame(buffer, {}, true, ring, {});
            if (i > start)
                for (std::size_t c = 0; c < 4; ++c) sums[c] += reading.channels[c];
        }
        for (std::size_t c = 0; c < 4; ++c) offsets[c] = sums[c] / 50.0f;
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c) {
            char text[16];
            std::snprintf(text, sizeof text, "%9.2f", static_cast<double>(offsets[c]));
            same = same && std::strtod(text, nullptr) == nulled[c];
        }
        found = same;
    }
    EXPECT_TRUE(found) << "no fifty frames average to the recorded offsets";
}

}  // namespace
}  // namespace zel::test
