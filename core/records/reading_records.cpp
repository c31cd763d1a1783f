/*
 * Formats one reading record per instrument reading. The instrument's sentence characters or raw
 * bytes go in the first columns, blanks pad any short sentence, and the tick takes the last ten
 * text columns. Every function starts from a blank record, so columns it does not write stay
 * blank.
 */
#include "core/records/reading_records.h"

#include <string>

#include "core/records/record_fields.h"

namespace zel {

using namespace record_fields;

namespace {

// Reinterprets the bytes as characters without copying; the view is only valid while the span is.
std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Record<kLongRecord> ferex_reading_record(int channel, std::span<const std::uint8_t> frame, double reading,
                                         platform::Tick frame_tick) {
    auto r = blank_record<kLongRecord>();
    put(r, 0, "T");
    put_digit(r, 1, channel);
    put_padded(r, 2, as_text(frame), 4);
    // "%10.3f" in columns 6..15. If it runs wider, put_tick, written afterwards, takes back
    // columns 16..25.
    put(r, 6, fixed(reading, 10, 3));
    put_tick(r, frame_tick);
    return r;
}

Record<kLongRecord> em61_reading_record(std::string_view sentence, platform::Tick tick) {
    auto r = blank_record<kLongRecord>();
    put_padded(r, 0, sentence, 15);
    // column 15: blank
    put_tick(r, tick);
    return r;
}

Record<kLongRecord> em61mk2_reading_record(std::string_view sentence, platform::Tick frame_tick) {
    auto r = blank_record<kLongRecord>();
    put_padded(r, 0, sentence, 16);
    put_tick(r, frame_tick);
    return r;
}

Record<kLongRecord> f3_reading_record(std::string_view sentence, platform::Tick sentence_tick) {
    auto r = blank_record<kLongRecord>();
    put_padded(r, 0, sentence, 6);
    // columns 6..15: blanks
    put_tick(r, sentence_tick);
    return r;
}

Record<kShortRecord> em_family_reading_record(std::string_view sentence, platform::Tick data_tick) {
    auto r = blank_record<kShortRecord>();
    // Columns 0..11 of the 24-byte layout, leaving column 12 blank before the tick in 13..22.
    put_padded(r, 0, sentence, 12);
    // column 12: blank
    put_tick(r, data_tick);
    return r;
}

Record<kLongRecord> em38mk2_reading_record(std::span<const std::uint8_t, 14> reading, platform::Tick data_tick) {
    auto r = blank_record<kLongRecord>();
    // The 14 bytes are copied as they are, with no padding or cutting.
    put(r, 0, as_text(reading));
    // columns 14..15: blanks
    put_tick(r, data_tick);
    return r;
}

}  // namespace zel
