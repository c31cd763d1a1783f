/*
 * Fixes one record length from the instrument type at construction and routes every write through
 * write_formatted. write_formatted calls a formatting lambda with that length as a compile-time
 * constant and hands the resulting record or block to the file in one append. create_file writes
 * the opening records itself and returns before writing anything unless the file was created.
 */
#include "core/records/record_writer.h"

#include <type_traits>

namespace zel {

// std::array<char, R> must carry no padding, so that a vector of records is R times its size in
// contiguous bytes. write(RecordBlock) passes those bytes to append as one span.
static_assert(sizeof(Record<kLongRecord>) == kLongRecord && sizeof(Record<kShortRecord>) == kShortRecord,
              "a record block must be contiguous record bytes");

RecordWriter::RecordWriter(platform::RecordFile& file, InstrumentType type)
    : m_file(file), m_short_records(uses_short_records(type)) {}

template <class Format>
bool RecordWriter::write_formatted(Format&& format) {
    // Both instantiations are compiled, and the flag set at construction picks which one formats.
    if (m_short_records) return write(format(std::integral_constant<std::size_t, kShortRecord>{}));
    return write(format(std::integral_constant<std::size_t, kLongRecord>{}));
}

platform::CreateResult RecordWriter::create_file(const std::filesystem::path& path, const HeaderValues& header,
                                                 const LineBlockValues& line, const platform::LocalTime& time,
                                                 platform::Tick tick) {
    const platform::CreateResult result = m_file.create(path);
    // Any result other than Created returns before a record is written.
    if (result != platform::CreateResult::Created) return result;
    write_header(header);
    write_line_block(line, time);
    // Header, first line block and time record are written in that order before reopening. Their
    // write results do not change the returned value.
    write_time_record(time, tick);
    m_file.reopen_for_append();
    return result;
}

void RecordWriter::write_header(const HeaderValues& values) {
    write_formatted([&](auto r) { return header_block<decltype(r)::value>(values); });
}

void RecordWriter::write_line_block(const LineBlockValues& values, const platform::LocalTime& time) {
    write_formatted([&](auto r) { return line_block<decltype(r)::value>(values, time); });
}

void RecordWriter::write_time_record(const platform::LocalTime& time, platform::Tick tick) {
    write_formatted([&](auto r) { return time_record<decltype(r)::value>(time, tick); });
}

void RecordWriter::write_station_record(double station, platform::Tick tick) {
    write_formatted([&](auto r) { return station_record<decltype(r)::value>(station, tick); });
}

void RecordWriter::write_comment(CommentKind kind, std::string_view text, platform::Tick tick) {
    write_formatted([&](auto r) { return comment_record<decltype(r)::value>(kind, text, tick); });
}

bool RecordWriter::write_events(std::initializer_list<std::string_view> texts, platform::Tick tick) {
    // Every event record goes into one block, so one append call carries them all.
    return write_formatted([&](auto r) {
        RecordBlock<decltype(r)::value> block;
        for (std::string_view text : texts)
            block.push_back(comment_record<decltype(r)::value>(CommentKind::Event, text, tick));
        return block;
    });
}

bool RecordWriter::write_reading_sentence(std::string_view sentence, std::int32_t reading_counter,
                                          platform::Tick start_tick) {
    return write_formatted(
        [&](auto r) { return reading_sentence_records<decltype(r)::value>(sentence, reading_counter, start_tick); });
}

void RecordWriter::write_gps_sentence(std::string_view sentence, SentenceFamily family,
                                      std::int32_t gps_record_counter, GpsFlag flag, platform::Tick start_tick,
                                      platform::Tick logging_start_tick) {
    // Nothing is written when started_before_logging holds for the two ticks.
    if (started_before_logging(start_tick, logging_start_tick)) return;
    write_formatted([&](auto r) {
        return gps_sentence_records<decltype(r)::value>(sentence, family, gps_record_counter, flag, start_tick);
    });
}

void RecordWriter::write_offset_records(std::span<const ChannelOffset> offsets) {
    // These are always 27-byte records, whatever m_short_records holds. An empty span writes
    // nothing.
    RecordBlock<kLongRecord> block;
    for (const ChannelOffset& offset : offsets) block.push_back(line_offset_record(offset));
    if (!block.empty()) write(block);
}

}  // namespace zel
