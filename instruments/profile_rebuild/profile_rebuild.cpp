/*
 * Rebuilds the profile trace from a data file by walking its records from the last toward the
 * first. RecordReader serves records by index through a window loaded with one read. Each
 * RebuildFamily names its reading kinds and sets one way to turn a reading into rows: present
 * rows, a channel reading, or whole rows from a sentence that is reassembled from continuation
 * records when sentence_cut is set. SegmentCollector places points from the view's sample x
 * leftwards in steps of 2 pixels and starts a new segment at every station. The walk stops at a
 * "Z" record, at an unreadable record, or once x falls below 0.
 */
#include "instruments/profile_rebuild/profile_rebuild.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "instruments/f3/f3_decoder.h"
#include "instruments/g823/g823_reading.h"
#include "instruments/grad601/grad601_reading.h"

namespace zel {

namespace {

constexpr char kStationKind = 'S';
constexpr char kLineDateKind = 'Z';
constexpr char kContinuationKind = '=';
constexpr char kOffsetKind = 'O';
constexpr int kStep = 2;  // pixels per reading

// Whole records of one file, read by index through a window of records loaded with one read: a
// rebuild walks backwards from the end and looks a few records ahead for a reading's
// continuations, so the window ends a little after the record asked for.
class RecordReader {
public:
    // Only whole records are counted: file size 1000 with record length 64 gives 15. A file that
    // cannot be opened or sized, or a record length of 0, leaves the count 0, so every read fails.
    RecordReader(const std::filesystem::path& path, std::size_t record_length)
        : m_in(path, std::ios::binary), m_length(record_length) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && m_in && record_length > 0) m_count = size / record_length;
    }

    std::uintmax_t count() const { return m_count; }

    // Columns 0..R-2 of record index; false when it cannot be read whole.
    bool read(std::uintmax_t index, std::string& record) {
        if (index >= m_count) return false;
        // The window is reloaded only when index lies outside it; the second check catches a
        // reload whose read came up short.
        if (index < m_first || index >= m_first + m_loaded) load_around(index);
        if (index < m_first || index >= m_first + m_loaded) return false;
        const std::size_t at = static_cast<std::size_t>(index - m_first) * m_length;
        // The last byte of each record is its line feed, so record_length - 1 columns are kept.
        record.assign(m_window.data() + at, m_length - 1);  // without the line feed
        return true;
    }

private:
    static constexpr std::uintmax_t kWindowRecords = 1024;
    static constexpr std::uintmax_t kLookAhead = 8;

    // The window ends kLookAhead records past index, cut at the count, and reaches back up to 1024
    // records: count 5000, index 4000 gives end 4009 and first 2985. Walking backwards, the next
    // load comes only once index drops below first.
    void load_around(std::uintmax_t index) {
        const std::uintmax_t end = std::min(m_count, index + 1 + kLookAhead);
        m_first = end > kWindowRecords ? end - kWindowRecords : 0;
        m_window.resize(static_cast<std::size_t>(end - m_first) * m_length);
        // Clearing the stream state lets seekg and read work after an earlier short read set eof
        // or fail.
        m_in.clear();
        m_in.seekg(static_cast<std::streamoff>(m_first * m_length));
        m_in.read(m_window.data(), static_cast<std::streamsize>(m_window.size()));
        // A read cut short keeps only the whole records it brought.
        m_loaded = static_cast<std::uintmax_t>(m_in.gcount()) / m_length;
    }

    std::ifstream m_in;
    std::size_t m_length;
    std::uintmax_t m_count = 0;
    std::vector<char> m_window;
    std::uintmax_t m_first = 0;
    std::uintmax_t m_loaded = 0;
};

// The sentence of the reading whose first record is at index: its columns after the kind, then
// those of each "=" record up to the ">" trailer, read no further than the scan's end.
std::string reassemble(RecordReader& reader, std::uintmax_t index, std::uintmax_t end, const std::string& first,
                       std::size_t cut) {
    // The first record's kind character is dropped, as is each continuation's. The loop ends at
    // the first record that is not "=", at the scan's end, or at an unreadable record, and the
    // result is then cut to cut characters.
    std::string sentence = first.substr(1);
    std::string record;
    for (std::uintmax_t next = index + 1; next < end && reader.read(next, record); ++next) {
        if (record.front() != kContinuationKind) break;  // the trailer, or a family cut short
        sentence += record.substr(1);
    }
    if (sentence.size() > cut) sentence.resize(cut);
    return sentence;
}

class SegmentCollector {
public:
    SegmentCollector(const RebuildFamily& family, const RebuildView& view) : m_family(family), m_view(view) {
        // x starts at the view's sample x and only ever moves left.
        m_x = view.sample_x;
    }

    int x() const { return m_x; }

    // A station steps x left and closes the segment, so no trace joins points across it, and it
    // resets every channel's last x.
    void station() {
        m_x -= kStep;
        close_segment();
    }

    // False when x fell below 0 before the point could be placed.
    bool channel_reading(const ChannelReading& reading) {
        // A channel beyond the family's count or kRebuildChannels is skipped without stopping the
        // walk.
        if (reading.channel >= m_family.channels || reading.channel >= kRebuildChannels) return true;
        int& last_x = m_last_x[reading.channel];
        // Readings of different channels share one x; a second reading of the same channel steps x
        // left first: channel 0 at 100, channel 1 at 100, channel 0 again at 98.
        if (last_x == m_x) m_x -= kStep;
        if (m_x < 0) return false;
        last_x = m_x;
        // A hidden channel places no point but still counts toward the segment and claims its x.
        if (m_view.shown[reading.channel]) m_current.channels[reading.channel].push_back({m_x, reading.row});
        ++m_current.count;
        return true;
    }

    // False when x is below 0, before or after the reading.
    bool present_reading(const PresentRows& reading, bool steps) {
        // Points are placed at the current x; x steps left only for a step kind, and false is
        // returned once it falls below 0.
        if (m_x < 0) return false;
        for (std::size_t channel = 0; channel < m_family.channels && channel < kRebuildChannels; ++channel)
            if (reading.present[channel] && m_view.shown[channel])
                m_current.channels[channel].push_back({m_x, reading.rows[channel]});
        ++m_current.count;
        if (steps) m_x -= kStep;
        return m_x >= 0;
    }

    // Every shown channel gets a point at the current x, then x steps left.
    void reading(const ReadingRows& rows) {
        for (std::size_t channel = 0; channel < m_family.channels && channel < kRebuildChannels; ++channel)
            if (m_view.shown[channel]) m_current.channels[channel].push_back({m_x, rows[channel]});
        ++m_current.count;
        m_x -= kStep;
    }

    std::vector<TraceSegment> finish() {
        close_segment();
        return std::move(m_segments);
    }

private:
    void close_segment() {
        // A segment with no readings is dropped.
        if (m_current.count > 0) m_segments.push_back(std::move(m_current));
        m_current = TraceSegment{};
        m_last_x.fill(kNoPoint);
    }

    static constexpr int kNoPoint = std::numeric_limits<int>::min();

    const RebuildFamily& m_family;
    const RebuildView& m_view;
    int m_x = 0;
    TraceSegment m_current;
    std::vector<TraceSegment> m_segments;
    // Per channel, the x of its last point in the current segment.
    std::array<int, kRebuildChannels> m_last_x = filled(kNoPoint);

    static std::array<int, kRebuildChannels> filled(int value) {
        std::array<int, kRebuildChannels> a;
        a.fill(value);
        return a;
    }
};

}  // namespace

RebuildFamily grad601_rebuild_family(int sensor_setting, RowScale profile, std::size_t record_length) {
    RebuildFamily family;
    family.reading_kinds = "TM";
    family.sentence_cut = record_length;
    // A setting other than 1 or 2 gives no channels, although parse_pbar still reads one sensor;
    // sentences are cut to the record length.
    family.channels = sensor_setting == 1 || sensor_setting == 2 ? static_cast<std::size_t>(sensor_setting) : 0;
    family.rows = [sensor_setting, profile](std::string_view sentence) {
        const Grad601Readings readings = parse_pbar(sentence, sensor_setting);
        // The profile scale is passed for both profile and bar, and only the profile rows are
        // kept.
        const Grad601Rows rows = grad601_rows(readings, profile, profile);
        return ReadingRows{rows.profile[0], rows.profile[1]};
    };
    return family;
}

RebuildFamily g823_rebuild_family(int sensor_setting, RowScale profile) {
    RebuildFamily family;
    family.reading_kinds = "TM";
    const int sensors = g823_sensor_count(sensor_setting);
    // The cut is one block per sensor; a sensor count of 0 gives a cut of 0, so each record is
    // used as it stands with no reassembly.
    family.sentence_cut = kG823BlockLength * static_cast<std::size_t>(sensors);
    family.channels = static_cast<std::size_t>(sensors);
    family.rows = [sensor_setting, profile](std::string_view sentence) {
        const G823Rows rows = g823_rows(decode_g823_sentence(sentence, sensor_setting), profile, profile);
        ReadingRows reading{};
        std::copy(rows.profile.begin(), rows.profile.end(), reading.begin());
        return reading;
    };
    return family;
}

RebuildFamily minelab_f3_rebuild_family(RowScale profile) {
    RebuildFamily family;
    // A marked reading was drawn live like any other.
    family.reading_kinds = "TM";
    // No sentence cut is set, so each record is read on its own.
    family.channels = 2;
    family.rows = [profile](std::string_view record) {
        const std::array<std::int16_t, 2> channels = f3_channels(record);
        // Single precision, as the live handler converts them.
        return ReadingRows{row_of(static_cast<float>(channels[0]), profile),
                           row_of(static_cast<float>(channels[1]), profile)};
    };
    return family;
}

std::vector<TraceSegment> rebuild_profile(const std::filesystem::path& path, std::size_t record_length,
                                          const RebuildFamily& family, const RebuildView& view) {
    SegmentCollector collector(family, view);
    RecordReader reader(path, record_length);
    const std::uintmax_t end = reader.count();
    std::string record;
    // Kinds are tried in order: station, offset when the family takes it, then a reading through
    // whichever of present_rows, channel_reading or rows comes first. Any other kind is skipped.
    for (std::uintmax_t index = end; index > 0;) {
        --index;
        if (!reader.read(index, record)) break;
        const char kind = record.front();
        // A "Z" record ends the walk; no record before it is drawn.
        if (kind == kLineDateKind) break;
        if (kind == kStationKind) {
            collector.station();
        } else if (kind == kOffsetKind && family.offset_record) {
            family.offset_record(record);
        } else if (family.reading_kinds.find(kind) != std::string_view::npos && family.present_rows) {
            const bool steps = family.step_kinds.find(kind) != std::string_view::npos;
            if (!collector.present_reading(family.present_rows(record), steps)) break;
        } else if (family.reading_kinds.find(kind) != std::string_view::npos && family.channel_reading) {
            const std::optional<ChannelReading> reading = family.channel_reading(record);
            // A record for which the family gives no reading is skipped without stopping the walk.
            if (reading && !collector.channel_reading(*reading)) break;
        } else if (family.reading_kinds.find(kind) != std::string_view::npos) {
            const std::string reading =
                family.sentence_cut > 0 ? reassemble(reader, index, end, record, family.sentence_cut) : record;
            collector.reading(family.rows(reading));
            // The walk stops once the step after a reading leaves x below 0; that reading's points
            // are kept.
            if (collector.x() < 0) break;
        }
    }
    return collector.finish();
}

std::vector<TraceSegment> rebuild_profile(const platform::RecordFile& data_file, std::size_t record_length,
                                          const RebuildFamily& family, const RebuildView& view) {
    // A closed data file gives no segments.
    if (!data_file.is_open()) return {};
    return rebuild_profile(data_file.path(), record_length, family, view);
}

}  // namespace zel
