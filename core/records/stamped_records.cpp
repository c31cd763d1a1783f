/*
 * Builds and reads back the fixed-column stamped records: a kind letter in column 0, a value field
 * from column 1, separator blanks, and the tick that put_tick writes at the record's end. Each
 * reader checks the kind letter and checks that the columns between the value and the tick are
 * blank before it parses anything. A record of another kind or layout therefore gives nothing
 * rather than a wrong value.
 */
#include "core/records/stamped_records.h"

#include "core/records/record_fields.h"
#include "core/records/single_byte_text.h"

namespace zel {

using namespace record_fields;

// The count takes six columns after "$F ", nine characters in all, which fit within the eleven a
// comment record holds.
std::string gps_record_count_event(std::int32_t gps_record_counter) {
    return "$F " + integer(gps_record_counter, 6);
}

std::string saved_position_count_event(std::int32_t saved_positions) {
    return "$P " + integer(saved_positions, 6);
}

template <std::size_t R>
Record<R> time_record(const platform::LocalTime& time, platform::Tick tick) {
    auto r = blank_record<R>();
    put(r, 0, "*");
    // Zero padding keeps the field at twelve fixed columns: 9 h 5 min 3 s 7 ms becomes
    // "09:05:03.007", so the reader finds the separators at columns 3, 6 and 9.
    put(r, 1, integer(time.hour, 2, Padding::Zeros) + ":" + integer(time.minute, 2, Padding::Zeros) + ":" +
                  integer(time.second, 2, Padding::Zeros) + "." + integer(time.millisecond, 3, Padding::Zeros));
    // columns 13..R-12: blanks (none in a 24-byte record)
    put_tick(r, tick);
    return r;
}

template <std::size_t R>
Record<R> station_record(double station, platform::Tick tick) {
    auto r = blank_record<R>();
    put(r, 0, "S");
    put(r, 1, fixed(station, 11, 2));
    // columns 12..R-12: separator blanks, four or one
    put_tick(r, tick);
    return r;
}

template <std::size_t R>
Record<R> comment_record(CommentKind kind, std::string_view text, platform::Tick tick) {
    auto r = blank_record<R>();
    put(r, 0, std::string(1, static_cast<char>(kind)));
    // The text is cut to eleven characters before padding, so a longer text cannot run into the
    // separator blanks or the tick.
    put_padded(r, 1, to_single_byte(text, 11), 11);
    // columns 12..R-12: separator blanks, four or one
    put_tick(r, tick);
    return r;
}

namespace {

// Columns from `column` up to the tick field hold only blanks.
bool blank_before_tick(std::string_view r, std::size_t column) {
    // The first test keeps the unsigned length from wrapping when the column lies past the start
    // of the last eleven columns.
    return column <= r.size() - 11 && is_blank(r, column, r.size() - 11 - column);
}

}  // namespace

std::optional<Stamped<platform::LocalTime>> read_time_record(std::string_view r) {
    if (!is_record(r) || r[0] != '*' || r[3] != ':' || r[6] != ':' || r[9] != '.' || !blank_before_tick(r, 13))
        return std::nullopt;
    const auto hour = read_digits(r, 1, 2);
    const auto minute = read_digits(r, 4, 2);
    const auto second = read_digits(r, 7, 2);
    const auto millisecond = read_digits(r, 10, 3);
    const auto tick = read_tick(r);
    if (!hour || !minute || !second || !millisecond || !tick) return std::nullopt;
    // The three leading LocalTime fields stay 0, because the record carries only hour to
    // millisecond.
    return Stamped<platform::LocalTime>{{0, 0, 0, *hour, *minute, *second, *millisecond}, *tick};
}

std::optional<Stamped<double>> read_station_record(std::string_view r) {
    if (!is_record(r) || r[0] != 'S' || !blank_before_tick(r, 12)) return std::nullopt;
    const auto station = read_fixed(r, 1, 11);
    const auto tick = read_tick(r);
    if (!station || !tick) return std::nullopt;
    return Stamped<double>{*station, *tick};
}

std::optional<Stamped<CommentText>> read_comment_record(std::string_view r) {
    if (!is_record(r) || (r[0] != 'C' && r[0] != 'X') || !blank_before_tick(r, 12)) return std::nullopt;
    const auto tick = read_tick(r);
    if (!tick) return std::nullopt;
    return Stamped<CommentText>{{static_cast<CommentKind>(r[0]), read_text(r, 1, 11)}, *tick};
}

// Only these two lengths are instantiated, so any other R fails to link.
template Record<kLongRecord> time_record<kLongRecord>(const platform::LocalTime&, platform::Tick);
template Record<kShortRecord> time_record<kShortRecord>(const platform::LocalTime&, platform::Tick);
template Record<kLongRecord> station_record<kLongRecord>(double, platform::Tick);
template Record<kShortRecord> station_record<kShortRecord>(double, platform::Tick);
template Record<kLongRecord> comment_record<kLongRecord>(CommentKind, std::string_view, platform::Tick);
template Record<kShortRecord> comment_record<kShortRecord>(CommentKind, std::string_view, platform::Tick);

}  // namespace zel
