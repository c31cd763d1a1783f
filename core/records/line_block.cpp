/*
 * Builds and reads back the records of a line block. Each record is a blank fixed-length record
 * with a kind letter in column 0: "L" holds the line name, "B" the start station, "A" the
 * direction and station increment, "Z" the date and time, and "O" one pair of channel offsets.
 * line_block assembles them in that order for a record length fixed at compile time, and adds the
 * offset records only in the 27-byte layout. Each reader takes one whole record and checks its
 * kind letter and the columns the writer leaves fixed. It returns nothing when any field fails to
 * parse.
 */
#include "core/records/line_block.h"

#include <string>

#include "core/records/record_fields.h"
#include "core/records/single_byte_text.h"

namespace zel {

using namespace record_fields;

namespace {

// An index outside kDirectionLetters still takes one column as "?". read_direction_record then
// rejects that record, because "?" is not one of the letters.
std::string direction_letter(int direction) {
    if (direction < 0 || direction >= static_cast<int>(kDirectionLetters.size())) return "?";
    return std::string(1, kDirectionLetters[static_cast<std::size_t>(direction)]);
}

// This is "%02d": 7 gives "07", and a value of 100 or more runs one column wider.
std::string two_digits(int value) { return integer(value, 2, Padding::Zeros); }

}  // namespace

template <std::size_t R>
Record<R> line_name_record(std::string_view line_name) {
    auto r = blank_record<R>();
    put(r, 0, "L");
    // put_padded cuts the name at eight characters and blanks the rest of columns 1..8.
    // read_line_name_record relies on this when it demands blanks from column 9 on.
    put_padded(r, 1, to_single_byte(line_name, 8), 8);
    // then blanks up to column R-2
    return r;
}

template <std::size_t R>
Record<R> start_station_record(double start_station) {
    auto r = blank_record<R>();
    put(r, 0, "B");
    // "%11.2f" fills columns 1..11, so 12.5 gives six blanks then "12.50". A wider value runs into
    // column 12, which the reader's blank check then rejects.
    put(r, 1, fixed(start_station, 11, 2));
    // then blanks up to column R-2
    return r;
}

template <std::size_t R>
Record<R> direction_record(int direction, double station_increment) {
    auto r = blank_record<R>();
    put(r, 0, "A");
    put(r, 1, direction_letter(direction));
    // columns 2..7: blanks
    put(r, 8, fixed(station_increment, 11, 3));
    // then blanks up to column R-2
    return r;
}

template <std::size_t R>
Record<R> date_record(const platform::LocalTime& t) {
    auto r = blank_record<R>();
    put(r, 0, "Z");
    // Day, month and four-digit year, each zero-padded, fill columns 1..8. This keeps column 9
    // blank and the colons at 12 and 15, where read_date_record looks for them.
    put(r, 1, two_digits(t.day) + two_digits(t.month) + integer(t.year, 4, Padding::Zeros));
    // column 9: blank
    put(r, 10, two_digits(t.hour) + ":" + two_digits(t.minute) + ":" + two_digits(t.second));
    // then blanks up to column R-2
    return r;
}

// Only the 27-byte layout is used. Current takes "%9.2f" in columns 1..9, column 10 stays blank,
// and previous takes columns 11..19.
Record<kLongRecord> line_offset_record(const ChannelOffset& offset) {
    auto r = blank_record<kLongRecord>();
    put(r, 0, "O");
    put(r, 1, fixed(offset.current, 9, 2));
    // column 10: blank
    put(r, 11, fixed(offset.previous, 9, 2));
    // columns 20..25: blanks
    return r;
}

template <std::size_t R>
RecordBlock<R> line_block(const LineBlockValues& v, const platform::LocalTime& time) {
    RecordBlock<R> block{line_name_record<R>(v.line_name), start_station_record<R>(v.start_station),
                         direction_record<R>(v.direction, v.station_increment), date_record<R>(time)};
    // Only the 27-byte EM61 types carry channel offsets.
    if constexpr (R == kLongRecord)
        for (const ChannelOffset& offset : v.channel_offsets) block.push_back(line_offset_record(offset));
    return block;
}

std::optional<std::string> read_line_name_record(std::string_view r) {
    // Any text after column 8 means this is not a name record. Trailing blanks of the name are cut
    // by read_text.
    if (!is_record(r) || r[0] != 'L' || !is_blank(r, 9, r.size() - 10)) return std::nullopt;
    return read_text(r, 1, 8);
}

std::optional<double> read_start_station_record(std::string_view r) {
    if (!is_record(r) || r[0] != 'B' || !is_blank(r, 12, r.size() - 13)) return std::nullopt;
    return read_fixed(r, 1, 11);
}

std::optional<LineDirection> read_direction_record(std::string_view r) {
    if (!is_record(r) || r[0] != 'A' || !is_blank(r, 2, 6)) return std::nullopt;
    // find returns the letter's index, which matches the direction setting. "?" or any other byte
    // gives npos.
    const std::size_t direction = kDirectionLetters.find(r[1]);
    const auto increment = read_fixed(r, 8, 11);
    if (direction == std::string_view::npos || !increment) return std::nullopt;
    return LineDirection{static_cast<int>(direction), *increment};
}

std::optional<platform::LocalTime> read_date_record(std::string_view r) {
    // is_record guarantees at least 24 bytes, so columns 12, 15 and 16..17 exist.
    if (!is_record(r) || r[0] != 'Z' || r[9] != ' ' || r[12] != ':' || r[15] != ':') return std::nullopt;
    const auto day = read_digits(r, 1, 2);
    const auto month = read_digits(r, 3, 2);
    const auto year = read_digits(r, 5, 4);
    const auto hour = read_digits(r, 10, 2);
    const auto minute = read_digits(r, 13, 2);
    const auto second = read_digits(r, 16, 2);
    // read_digits accepts only exact digit runs, so a blank or sign in any field rejects the
    // record.
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    return platform::LocalTime{*year, *month, *day, *hour, *minute, *second, 0};
}

std::optional<ChannelOffset> read_line_offset_record(std::string_view r) {
    // Column 10 must be blank, as line_offset_record leaves it, separating the two "%9.2f" fields.
    if (!is_record(r) || r[0] != 'O' || r[10] != ' ') return std::nullopt;
    const auto current = read_fixed(r, 1, 9);
    const auto previous = read_fixed(r, 11, 9);
    if (!current || !previous) return std::nullopt;
    return ChannelOffset{*current, *previous};
}

// Only the two layout lengths are instantiated, so any other R fails to link.
template Record<kLongRecord> line_name_record<kLongRecord>(std::string_view);
template Record<kShortRecord> line_name_record<kShortRecord>(std::string_view);
template Record<kLongRecord> start_station_record<kLongRecord>(double);
template Record<kShortRecord> start_station_record<kShortRecord>(double);
template Record<kLongRecord> direction_record<kLongRecord>(int, double);
template Record<kShortRecord> direction_record<kShortRecord>(int, double);
template Record<kLongRecord> date_record<kLongRecord>(const platform::LocalTime&);
template Record<kShortRecord> date_record<kShortRecord>(const platform::LocalTime&);
template RecordBlock<kLongRecord> line_block<kLongRecord>(const LineBlockValues&, const platform::LocalTime&);
template RecordBlock<kShortRecord> line_block<kShortRecord>(const LineBlockValues&, const platform::LocalTime&);

}  // namespace zel
