// Replays the GPS sentence records of a data file as positions: recognise the file, find its
// sentence type and offsets, count the sentences, then replay them into the held positions.
#include <array>
#include <memory>
#include <vector>

#include "core/records/sentence_records.h"
#include "map/position_files/count_then_read.h"
#include "map/position_files/data_file_kind.h"
#include "map/position_files/position_file_loader.h"
#include "map/position_files/replay_type.h"
#include "map/position_files/sensor_offsets.h"

namespace zel {

namespace {

// The GPS header line is the first record that starts with this letter.
constexpr char kGpsHeaderKind = 'G';
// The offsets are on the third record of this system's files.
constexpr std::size_t kOffsetRecord = 2;

struct ReplayPlan {
    DataFileShape shape;
    ReplayType type;
    GpsOffsets offsets;
};

// One record at a time, without its line feed.
class Records {
public:
    Records(FilePasses& file, std::size_t length) : m_file(file), m_record(length) {}
    ReadStatus next() { return m_file.read_record(m_record); }
    std::string_view text() const { return {m_record.data(), m_record.size() - 1}; }

private:
    FilePasses& m_file;
    std::vector<char> m_record;
};

// Kind and record length from the first bytes; then, for files with a GPS header line, the
// replay type from it and the offsets from the third record.
std::optional<ReplayPlan> plan_replay(FilePasses& file, PositionFileError& error) {
    std::array<char, kMaxDataRecordLength> start{};
    const std::size_t got = file.read_some(start);
    const std::optional<DataFileShape> shape = recognise_data_file({start.data(), got});
    if (file.failed()) error = PositionFileError::ReadFailed;
    if (!shape || file.failed()) return std::nullopt;
    ReplayPlan plan{*shape, ReplayType{}, GpsOffsets{}};
    if (shape->kind == DataFileKind::NoGpsHeader) return plan;
    if (!file.start_pass(LoadPass::Counting)) {
        error = PositionFileError::ReadFailed;
        return std::nullopt;
    }
    const bool wants_offsets = has_gps_offsets(shape->kind);
    bool typed = false;
    Records records(file, shape->record_length);
    for (std::size_t index = 0;; ++index) {
        const ReadStatus status = records.next();
        if (status == ReadStatus::Failed) error = PositionFileError::ReadFailed;
        if (status != ReadStatus::Ok) return typed && status == ReadStatus::End ? std::optional(plan) : std::nullopt;
        const std::string_view r = records.text();
        if (index == kOffsetRecord && wants_offsets) plan.offsets = gps_offsets(r);
        if (!typed && !r.empty() && r[0] == kGpsHeaderKind) {
            const std::optional<ReplayType> type = replay_type(shape->kind, r);
            if (!type) return std::nullopt;
            plan.type = *type;
            typed = true;
        }
        if (typed && (!wants_offsets || index >= kOffsetRecord)) return plan;
    }
}

// The records that start a GPS sentence of the replayed type.
std::optional<std::int64_t> count_sentences(FilePasses& file, const ReplayPlan& plan) {
    if (!file.start_pass(LoadPass::Counting)) return std::nullopt;
    Records records(file, plan.shape.record_length);
    const std::string_view tag = replay_tag(plan.type);
    std::int64_t count = 0;
    ReadStatus status;
    while ((status = records.next()) == ReadStatus::Ok) {
        const std::string_view r = records.text();
        if (!r.empty() && r[0] == kGpsSentence.first && contains_tag(r, tag)) ++count;
    }
    if (status == ReadStatus::Failed) return std::nullopt;
    return count;
}

bool replay_positions(FilePasses& file, const ReplayPlan& plan, const PositionLoadOptions& options,
                      ExternalPositions& kept) {
    if (!file.start_pass(LoadPass::Reading)) return false;
    Records records(file, plan.shape.record_length);
    SentenceReplay replay;
    std::optional<SensorOffsets> offsets;
    if (has_gps_offsets(plan.shape.kind)) offsets.emplace(plan.offsets);
    const int step = kept.thinning().step;
    int counter = step - 1;  // so that the first accepted sentence gives a position
    ReadStatus status = ReadStatus::Ok;
    while (!kept.full() && (status = records.next()) == ReadStatus::Ok) {
        const std::optional<std::string_view> sentence = replay.feed(records.text());
        if (!sentence || !accept_replayed(*sentence, plan.type, options.checksum_mismatch)) continue;
        if (++counter < step) continue;
        counter = 0;
        std::optional<MapPosition> p = sentence_position(*sentence, plan.type, options.units);
        if (p && offsets) p = offsets->next(*p);
        if (p) kept.keep(p->x, p->y, options.transform);
    }
    return kept.full() || status != ReadStatus::Failed;
}

}  // namespace

PositionFileLoad load_data_file(const std::filesystem::path& path, const PositionLoadOptions& options) {
    const std::unique_ptr<FilePasses> file = FilePasses::open(path, options.progress);
    if (!file) return PositionFileLoad::failed(PositionFileError::CannotOpen);
    PositionFileError error = PositionFileError::NotSupported;
    const std::optional<ReplayPlan> plan = plan_replay(*file, error);
    if (!plan) return PositionFileLoad::failed(error);
    return count_then_read(
        *file, options.position_limit, [&](FilePasses& f) { return count_sentences(f, *plan); },
        [&](FilePasses& f, ExternalPositions& kept) { return replay_positions(f, *plan, options, kept); });
}

}  // namespace zel
