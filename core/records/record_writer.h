#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/build_config.h"
#include "core/records/header_records.h"
#include "core/records/line_block.h"
#include "core/records/record.h"
#include "core/records/sentence_records.h"
#include "core/records/stamped_records.h"
#include "platform/clock/clock.h"
#include "platform/files/record_file.h"

namespace zel {

// The record writers of a build: format each record in the build's record length and append it
// to the data file. With no file open every write does nothing.
class RecordWriter {
public:
    RecordWriter(platform::RecordFile& file, InstrumentType type);

    // Creates the data file, which must not exist, with its header block, the first line block
    // and a time record, then reopens it for appending.
    platform::CreateResult create_file(const std::filesystem::path& path, const HeaderValues& header,
                                       const LineBlockValues& line, const platform::LocalTime& time,
                                       platform::Tick tick);

    void write_header(const HeaderValues& values);
    void write_line_block(const LineBlockValues& values, const platform::LocalTime& time);
    void write_time_record(const platform::LocalTime& time, platform::Tick tick);
    void write_station_record(double station, platform::Tick tick);
    void write_comment(CommentKind kind, std::string_view text, platform::Tick tick);
    // Event records that belong together (a file's closing counts): all of them or none.
    bool write_events(std::initializer_list<std::string_view> texts, platform::Tick tick);
    // False when the records did not reach the file (none open, or storage refused them).
    bool write_reading_sentence(std::string_view sentence, std::int32_t reading_counter, platform::Tick start_tick);
    // Skips a sentence that started before logging did.
    void write_gps_sentence(std::string_view sentence, SentenceFamily family, std::int32_t gps_record_counter,
                            GpsFlag flag, platform::Tick start_tick, platform::Tick logging_start_tick);
    // EM61 and EM61-MK2, after a nulling of the offsets.
    void write_offset_records(std::span<const ChannelOffset> offsets);

    // A single reading record of the build's own layout.
    template <std::size_t R>
    bool write(const Record<R>& record) {
        return m_file.append(record);
    }

private:
    template <std::size_t R>
    bool write(const RecordBlock<R>& block) {
        if (block.empty()) return true;
        return m_file.append({block.front().data(), block.size() * R});
    }

    // Calls format with the build's record length as a compile-time constant and writes its result.
    template <class Format>
    bool write_formatted(Format&& format);

    platform::RecordFile& m_file;
    bool m_short_records;
};

}  // namespace zel
