// Every record layout written by its writer and read back by its reader; broken records refused.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/records/header_records.h"
#include "core/records/line_block.h"
#include "core/records/record_fields.h"
#include "core/records/sentence_records.h"
#include "core/records/stamped_records.h"
#include "record_test_support.h"

namespace zel {
namespace {

using test::line;
using test::text_of;

// One header to write and read back. It holds the trace name, the type with its tag and version
// digits, and adjust, which sets the type's own fields on top of the common values from header_of.
struct HeaderCase {
    const char* name;
    InstrumentType type;
    const char* tag;
    const char* digits;
    void (*adjust)(HeaderValues&);
};

// Each case sets only what its type's header carries, so that every field read back must equal
// the one written; the values differ from the defaults wherever the layout allows.
// clang-format off
const HeaderCase kHeaderCases[] = {
    {"Ferex", InstrumentType::Ferex, "ZELFX   W", "312", [](HeaderValues& v) {
        v.sensor_size = 2; v.survey_mode = SurveyMode::Wheel; v.wheel_increment = 0.25; }},
    {"GRAD601", InstrumentType::Grad601, "ZEL601  W", "327", [](HeaderValues& v) {
        // Sentence type 8 is written as 9, so reading this case back as 8 checks that the reader
        // undoes that mapping.
        v.sensor_count = 2; v.reading_interval_s = 0.1; v.gps_sentence_type = 8; v.rts_trimble_units = 2; }},
    {"G823 landscape", InstrumentType::G823, "ZEL823  W", "202", [](HeaderValues& v) {
        v.sensor_count = 6; v.orientation = Orientation::Landscape; v.survey_mode = SurveyMode::Manual;
        v.manual_increment = -0.5; v.g823_sensor_offsets = {-1.5, -0.5, 0.0, 0.5, 1.25, 2.0}; }},
    {"EM61", InstrumentType::Em61, "ZEL61   W", "181", [](HeaderValues& v) {
        v.sensor_size = 1; v.channel_offsets = {12.5, -3.25}; v.gps_sentence_type = 7; v.rts_pgga_units = 1; }},
    {"EM61-MK2 BLU, type set", InstrumentType::Em61Mk2, "ZELMK2H W", "327", [](HeaderValues& v) {
        // The ZELMK2H W tag marks the Em61Mk2 type as set, and the test below expects it to read
        // back as em61mk2_type 1.
        v.em61mk2_variant = 3; v.em61mk2_output_flag = 1; v.channel_offsets = {1.0, 2.0, 3.0}; }},
    {"MineLab F3", InstrumentType::Em61Mk2, "ZELF3   W", "327", [](HeaderValues& v) {
        // F3 shares the Em61Mk2 type but has its own tag; minelab_f3 and f3_decimation must come
        // back as true and 4.
        v.minelab_f3 = true; v.f3_decimation = 4; v.channel_offsets = {0.5, 0.75}; }},
    {"EM31 in Manual", InstrumentType::Em31, "ZEL31   W", "324", [](HeaderValues& v) {
        v.dipole_mode = 1; v.em_mode = 2; v.em31_type = 1; v.survey_mode = SurveyMode::Manual;
        // In Manual mode the EM family writes samples_per_reading rather than an increment, so
        // that is the field varied here.
        v.samples_per_reading = 12; }},
    {"EM38B", InstrumentType::Em38B, "ZEL38B  W", "203", [](HeaderValues& v) { v.units = 2; v.em_mode = 1; }},
    {"EM38-DD without GPS", InstrumentType::Em38Dd, "ZEL38D  W", "181", [](HeaderValues& v) {
        // Without GPS the tag line carries GRD instead of GPS, and gps_enabled must still read
        // back as false.
        v.gps_enabled = false; v.dipole_mode = 1; }},
    {"EM38, instrument off", InstrumentType::Em38, "ZEL38   W", "313", [](HeaderValues& v) {
        // With the instrument off, the last GPS-setup column is 0 whatever the GPS setting, yet
        // instrument_enabled must still read back as false.
        v.instrument_enabled = false; }},
    {"EM34-3", InstrumentType::Em34_3, "ZEL34   W", "100", [](HeaderValues& v) { v.dipole_mode = 2; }},
    {"ICE31", InstrumentType::Ice31, "ZELI31  W", "100", [](HeaderValues& v) { v.units = 1; }},
    {"EM38-MK2", InstrumentType::Em38Mk2, "ZEL382  W", "327", [](HeaderValues& v) {
        // storage_location 0 blanks the orientation column of the GPS-setup line, yet Landscape
        // must read back. The orientation therefore has to come from the tag line, which carries
        // it for Em38Mk2.
        v.em38mk2_type = 2; v.dipole_mode = 1; v.orientation = Orientation::Landscape; v.storage_location = 0;
        // Six calibration pairs, one per O record, with negatives and fractions that print and
        // read back unchanged at three decimals.
        v.em38mk2_calibration = {{{1.5, -2.25}, {0.0, 0.125}, {100.0, 99.5}, {-7.0, 0.0}, {3.0, 3.0}, {0.001, 0}}};
    }},
};
// clang-format on

HeaderValues header_of(const HeaderCase& c) {
    // The common values come first and adjust runs last, so a case can override any of them.
    HeaderValues v;
    v.type = c.type;
    v.header_tag = c.tag;
    v.version_digits = c.digits;
    v.base_name = "120914AB";
    v.gps_enabled = true;
    v.gps_x_offset = -1.25;
    v.gps_y_offset = 12.5;
    v.storage_location = 1;
    v.max_gps_display = 1;
    v.gps_sentence_type = 3;
    c.adjust(v);
    return v;
}

// The header block, then a line block, as a file opens.
template <std::size_t R>
std::string file_start(const HeaderValues& v) {
    // The header is followed by a line block, as at the start of a file, so the reader works on
    // bytes that continue past its last record; the line block's own values are not checked.
    LineBlockValues line;
    line.line_name = "1";
    return text_of(header_block<R>(v)) + text_of(line_block<R>(line, {2026, 12, 9, 14, 5, 7, 0}));
}

// Picks the template length from the type, so each start is written in its type's own record
// length.
std::string file_start(const HeaderValues& v) {
    return record_length(v.type) == kLongRecord ? file_start<kLongRecord>(v) : file_start<kShortRecord>(v);
}

// Compares every HeaderValues field the header can carry. The version digits and base name are
// held in HeaderBlock itself and are checked by the caller.
void expect_same_values(const HeaderValues& read, const HeaderValues& written) {
    EXPECT_EQ(read.type, written.type);
    EXPECT_EQ(read.header_tag, written.header_tag);
    EXPECT_EQ(read.em61mk2_variant, written.em61mk2_variant);
    EXPECT_EQ(read.minelab_f3, written.minelab_f3);
    EXPECT_EQ(read.gps_enabled, written.gps_enabled);
    EXPECT_EQ(read.units, written.units);
    EXPECT_EQ(read.survey_mode, written.survey_mode);
    EXPECT_EQ(read.sensor_count, written.sensor_count);
    EXPECT_EQ(read.sensor_size, written.sensor_size);
    EXPECT_EQ(read.dipole_mode, written.dipole_mode);
    EXPECT_EQ(read.em_mode, written.em_mode);
    EXPECT_EQ(read.em31_type, written.em31_type);
    EXPECT_EQ(read.em38mk2_type, written.em38mk2_type);
    EXPECT_EQ(read.orientation, written.orientation);
    EXPECT_EQ(read.reading_interval_s, written.reading_interval_s);
    EXPECT_EQ(read.wheel_increment, written.wheel_increment);
    EXPECT_EQ(read.manual_increment, written.manual_increment);
    EXPECT_EQ(read.samples_per_reading, written.samples_per_reading);
    EXPECT_EQ(read.gps_x_offset, written.gps_x_offset);
    EXPECT_EQ(read.gps_y_offset, written.gps_y_offset);
    EXPECT_EQ(read.storage_location, written.storage_location);
    EXPECT_EQ(read.gps_sentence_type, written.gps_sentence_type);
    EXPECT_EQ(read.rts_pgga_units, written.rts_pgga_units);
    EXPECT_EQ(read.rts_trimble_units, written.rts_trimble_units);
    EXPECT_EQ(read.max_gps_display, written.max_gps_display);
    EXPECT_EQ(read.instrument_enabled, written.instrument_enabled);
    EXPECT_EQ(read.f3_decimation, written.f3_decimation);
    EXPECT_EQ(read.em61mk2_output_flag, written.em61mk2_output_flag);
    EXPECT_EQ(read.g823_sensor_offsets, written.g823_sensor_offsets);
    EXPECT_EQ(read.channel_offsets, written.channel_offsets);
    EXPECT_EQ(read.em38mk2_calibration, written.em38mk2_calibration);
}

TEST(HeaderBlockReader, ReadsBackWhatTheWriterWroteForEveryType) {
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        const HeaderValues written = header_of(c);
        // read_header_block returns either a HeaderBlock or an error message, and on failure the
        // message is printed with the assertion.
        const auto read = read_header_block(file_start(written));
        ASSERT_TRUE(std::holds_alternative<HeaderBlock>(read)) << std::get<std::string>(read);
        const HeaderBlock& block = std::get<HeaderBlock>(read);
        expect_same_values(block.values, written);
        EXPECT_EQ(block.version_digits, c.digits);
        EXPECT_EQ(block.base_name, "120914AB");
        EXPECT_EQ(block.record_length, record_length(c.type));
        // records counts the header records read. The long-length block is used only for its size,
        // which does not depend on the record length.
        EXPECT_EQ(block.records, header_block<kLongRecord>(written).size());
        EXPECT_EQ(block.em61mk2_type_set, std::string_view(c.tag) == "ZELMK2H W");
        EXPECT_EQ(block.values.em61mk2_type, std::string_view(c.tag) == "ZELMK2H W" ? 1 : 0)
            << "a set type decodes as the High Power meter";
    }
}

// GRAD601 uses 27-byte records, so in this start the tag line begins at byte 0, the file-name line
// at 27 and the GPS-setup line at 54, whose line feed is byte 80.
std::string grad601_start() { return file_start(header_of(kHeaderCases[1])); }

// Overwrites replacement.size() bytes starting at at and keeps the length, so each broken case
// differs from a valid start in just those bytes.
std::string with(std::string bytes, std::size_t at, std::string_view replacement) {
    return bytes.replace(at, replacement.size(), replacement);
}

TEST(HeaderBlockReader, NamesWhatMakesTheBytesNoHeaderBlock) {
    HeaderValues em38 = header_of(kHeaderCases[9]);
    HeaderValues g823 = header_of(kHeaderCases[2]);
    HeaderValues em38mk2 = header_of(kHeaderCases[12]);
    const std::string g823_start = file_start(g823);
    const std::string em38mk2_start = file_start(em38mk2);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // The byte offsets in the errors are record starts, so text cut at byte 40 fails at the record
    // starting at 27. Offset 12 is the GPS text after the tag and version, 17 the survey-mode
    // digit, and 54 + 19 the sentence-type column. The G823 start has its offset records at 81,
    // 108 and 135, so replacing the first byte at 135 leaves only two of them. In the EM38-MK2
    // start, byte 135 begins O3, and changing its digit to 4 puts the records out of order.
    const std::vector<Case> cases = {
        {"nothing", "", "empty file"},
        {"a text file", "Dear surveyor,\nthe card is full.\n", "not a survey data file"},
        {"no line feed", std::string(200, 'x'), "not a survey data file"},
        {"a foreign tag", line("ZEL999  W327GPS0 1 2      "), "unknown instrument type (header tag \"ZEL999  W\")"},
        {"a blank tag", line(std::string(23, ' ')), "unknown instrument type (header tag \"         \")"},
        {"GRAD601 in 24 bytes", file_start<kShortRecord>(header_of(kHeaderCases[1])),
         "record length 24 does not match the GRAD601 (27)"},
        {"EM38 in 27 bytes", file_start<kLongRecord>(em38), "record length 27 does not match the EM38 (24)"},
        {"header cut after its tag line", grad601_start().substr(0, 40), "header cut short at byte 27"},
        {"GPS text neither GPS nor GRD", with(grad601_start(), 12, "GSP"), "header record at byte 0 is broken"},
        {"survey mode 3", with(grad601_start(), 17, "3"), "header record at byte 0 is broken"},
        {"no file-name line", with(grad601_start(), 27, "Hx"), "header record at byte 27 is broken"},
        {"a letter in the sentence type", with(grad601_start(), 54 + 19, "x"), "header record at byte 54 is broken"},
        {"no line feed after the GPS-setup line", with(grad601_start(), 80, "x"),
         "header record at byte 54 is broken"},
        {"G823 with two sensor-offset records", with(g823_start, 5 * 27, "L"), "header record at byte 135 is broken"},
        {"G823 cut in its offsets", g823_start.substr(0, 4 * 27), "header cut short at byte 108"},
        {"EM38-MK2 records out of order", with(em38mk2_start, 5 * 27 + 1, "4"), "header record at byte 135 is broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = read_header_block(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
    }
}

TEST(LineBlockReader, ReadsEachRecordBackInBothLengths) {
    LineBlockValues v;
    v.line_name = "Stra\xC3\x9F" "e 12";  // eight single bytes
    v.start_station = -12.5;
    v.direction = 3;
    v.station_increment = -0.25;
    const platform::LocalTime time{2026, 1, 2, 3, 4, 5, 0};
    const auto check = [&](const auto& block) {
        ASSERT_EQ(block.size(), 4u);
        // The name comes back converted to single bytes and cut after eight characters.
        EXPECT_EQ(read_line_name_record(text_of(block[0])), "Stra\xDF" "e 1");
        EXPECT_EQ(read_start_station_record(text_of(block[1])), -12.5);
        const auto direction = read_direction_record(text_of(block[2]));
        ASSERT_TRUE(direction);
        EXPECT_EQ(direction->direction, 3);
        EXPECT_EQ(direction->station_increment, -0.25);
        const auto date = read_date_record(text_of(block[3]));
        ASSERT_TRUE(date);
        // The date record holds no milliseconds, so only year through second is compared.
        EXPECT_EQ(std::tie(date->year, date->month, date->day, date->hour, date->minute, date->second),
                  std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second));
    };
    check(line_block<kLongRecord>(v, time));
    check(line_block<kShortRecord>(v, time));
    // The offset record takes no length parameter and is read back for its current and previous
    // values.
    const auto offset = read_line_offset_record(text_of(line_offset_record({-1234.5, 7.25})));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->current, -1234.5);
    EXPECT_EQ(offset->previous, 7.25);
}

template <std::size_t R>
void expect_stamped_records_read_back() {
    // Both lengths share this body, and R in the trace tells which one failed.
    SCOPED_TRACE(R);
    // The last tick before the wrap prints as -1.
    for (const platform::Tick tick : {platform::Tick{0}, platform::Tick{5551212}, platform::Tick{4294967295u}}) {
        SCOPED_TRACE(tick);
        // The time record keeps the milliseconds, 7 here, next to the tick.
        const auto time = read_time_record(text_of(time_record<R>({2026, 12, 9, 23, 59, 58, 7}, tick)));
        ASSERT_TRUE(time);
        EXPECT_EQ(std::tie(time->value.hour, time->value.minute, time->value.second, time->value.millisecond),
                  std::make_tuple(23, 59, 58, 7));
        EXPECT_EQ(time->tick, tick);

        const auto station = read_station_record(text_of(station_record<R>(-3.5, tick)));
        ASSERT_TRUE(station);
        EXPECT_EQ(station->value, -3.5);
        EXPECT_EQ(station->tick, tick);

        const auto event =
            read_comment_record(text_of(comment_record<R>(CommentKind::Event, kEventConnectionEnd, tick)));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->value.kind, CommentKind::Event);
        // The event constant reads back as the text $CONN END, with the Event kind.
        EXPECT_EQ(event->value.text, "$CONN END");
        EXPECT_EQ(event->tick, tick);

        const auto comment =
            read_comment_record(text_of(comment_record<R>(CommentKind::Comment, "a b c d e f g", tick)));
        ASSERT_TRUE(comment);
        EXPECT_EQ(comment->value.kind, CommentKind::Comment);
        // Comment text is cut after eleven characters, so "a b c d e f g" returns as "a b c d e
        // f".
        EXPECT_EQ(comment->value.text, "a b c d e f");
    }
}

TEST(StampedRecordReader, ReadsTimeStationCommentAndEventWithTheirTicks) {
    expect_stamped_records_read_back<kLongRecord>();
    expect_stamped_records_read_back<kShortRecord>();
}

// Feeds a written family to a reassembly; the step of its last record.
template <std::size_t R>
SentenceReassembly::Step reassemble(const RecordBlock<R>& block, SentenceFamily family,
                                    std::optional<SentenceReassembly>& reassembly) {
    // The first record starts the reassembly, every later record except the last must report
    // Continued, and the step of the last one is returned. A one-record block would return Ended
    // unchanged, but every block here has a trailer after its sentence records, so the loop runs
    // at least once.
    reassembly.emplace(family, text_of(block.front()));
    SentenceReassembly::Step step = SentenceReassembly::Step::Ended;
    for (std::size_t k = 1; k < block.size(); ++k) {
        step = reassembly->take(text_of(block[k]));
        if (k + 1 < block.size()) {
            EXPECT_EQ(step, SentenceReassembly::Step::Continued) << "record " << k;
        }
    }
    return step;
}

TEST(SentenceReassembly, JoinsEachFamilyWithItsTrailersCounterFlagAndTick) {
    // At 50 characters this sentence fills exactly two long records, so this case checks that no
    // empty record is added before the trailer.
    constexpr std::string_view k50 = "$PBAR,1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0,10.0,11.";
    constexpr std::string_view kGga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76";
    struct Case {
        const char* name;
        std::function<RecordBlock<kLongRecord>()> write;
        SentenceFamily family;
        std::string sentence;
        std::int32_t counter;
        GpsFlag flag;
        platform::Tick tick;
    };
    // Each case expects the counter, GPS flag and tick to come back unchanged in the trailer,
    // including a seven-digit counter and the tick 4294967295.
    const std::vector<Case> cases = {
        {"one record", [] { return reading_sentence_records<kLongRecord>("$PBAR,1234.5,-567.8", 41, 5551212); },
         kReadingSentence, "$PBAR,1234.5,-567.8", 41, GpsFlag::None, 5551212},
        {"two full records, no padded one", [&] { return reading_sentence_records<kLongRecord>(k50, 3, 7); },
         kReadingSentence, std::string(k50), 3, GpsFlag::None, 7},
        {"seven-digit counter", [] { return reading_sentence_records<kLongRecord>("$PBAR,1", 1000000, 9); },
         kReadingSentence, "$PBAR,1", 1000000, GpsFlag::None, 9},
        {"a new position",
         [&] { return gps_sentence_records<kLongRecord>(kGga, kGpsSentence, 12, GpsFlag::NewPosition, 4294967295u); },
         kGpsSentence, std::string(kGga), 12, GpsFlag::NewPosition, 4294967295u},
        {"a rejected sentence keeps its placeholders",
         [] {
             // The NUL byte in the rejected sentence comes back as '~'.
             return gps_sentence_records<kLongRecord>(std::string_view("$GP\0X", 5), kRejectedGpsSentence, 1000000,
                                                      GpsFlag::None, 1);
         },
         kRejectedGpsSentence, "$GP~X", 1000000, GpsFlag::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SentenceReassembly> reassembly;
        ASSERT_EQ(reassemble(c.write(), c.family, reassembly), SentenceReassembly::Step::Finished);
        EXPECT_EQ(reassembly->sentence(), c.sentence);
        EXPECT_EQ(reassembly->trailer().counter, c.counter);
        EXPECT_EQ(reassembly->trailer().flag, c.flag);
        EXPECT_EQ(reassembly->trailer().tick, c.tick);
    }
    std::optional<SentenceReassembly> reassembly;
    // The same GGA sentence split into 24-byte records must join back to the same text.
    const auto short_block = gps_sentence_records<kShortRecord>(kGga, kGpsSentence, 5, GpsFlag::NewPosition, 33);
    ASSERT_EQ(reassemble(short_block, kGpsSentence, reassembly), SentenceReassembly::Step::Finished);
    EXPECT_EQ(reassembly->sentence(), kGga);
    EXPECT_EQ(reassembly->trailer().tick, 33u);
}

TEST(SentenceReassembly, EndsAtAnotherRecordAndBreaksOnABadTrailerOrARunawayFamily) {
    // Sixty characters need more than two long records, so block[1] holds only sentence text and
    // never ends the family.
    const auto block = reading_sentence_records<kLongRecord>(std::string(60, 'x'), 1, 1);
    std::optional<SentenceReassembly> reassembly;
    reassembly.emplace(kReadingSentence, text_of(block[0]));
    EXPECT_EQ(reassembly->take(text_of(block[1])), SentenceReassembly::Step::Continued);
    // A record of another kind, here a time record, ends the family before its trailer.
    EXPECT_EQ(reassembly->take(text_of(time_record<kLongRecord>({}, 1))), SentenceReassembly::Step::Ended);

    reassembly.emplace(kReadingSentence, text_of(block[0]));
    // The flag letter q is refused, while the trailer tests below accept p, so the take is Broken.
    EXPECT_EQ(reassembly->take(line(">00000q                  1")), SentenceReassembly::Step::Broken);

    reassembly.emplace(kReadingSentence, text_of(block[0]));
    SentenceReassembly::Step step = SentenceReassembly::Step::Continued;
    // Feeding the middle record again and again without a trailer must turn Broken within
    // kMaxFamilySentence takes, which bounds how long a family can grow.
    for (std::size_t k = 0; k < kMaxFamilySentence && step == SentenceReassembly::Step::Continued; ++k)
        step = reassembly->take(text_of(block[1]));
    EXPECT_EQ(step, SentenceReassembly::Step::Broken);
}

// Counters and ticks are read digit by digit where they are short; at the edges of their range
// the reading must still be the general conversion's, refusals included.
TEST(SentenceReassembly, TrailerCountersAndTicksAtTheEdgesOfTheirRange) {
    // Builds a trailer record: > first, then the counter and optional flag padded to 15 columns,
    // then the tick right-aligned in 10, for 26 characters before the line feed.
    const auto trailer = [](std::string counter_and_flag, std::string tick) {
        counter_and_flag.resize(15, ' ');
        return line(">" + counter_and_flag + std::string(10 - tick.size(), ' ') + tick);
    };
    // Counters must fit std::int32_t. A tick may be written signed, so -1 reads as 4294967295, but
    // 2147483648 is refused. Leading zeros are accepted, while a sign with no digits, an inner
    // blank, a plus sign or an empty field is refused.
    const struct {
        std::string record;
        std::optional<std::int32_t> counter;
        std::optional<platform::Tick> tick;
    } cases[] = {
        {trailer("000001", "1000"), 1, 1000},
        {trailer("-000001p", "0"), -1, 0},
        {trailer("2147483647p", "2147483647"), 2147483647, 2147483647u},
        {trailer("-2147483648", "0000001000"), -2147483647 - 1, 1000},
        {trailer("999999999", "999999999"), 999999999, 999999999},
        {trailer("1000000000", "-1"), 1000000000, 0xFFFFFFFFu},
        {trailer("2147483648", "1"), std::nullopt, std::nullopt},
        {trailer("-2147483649", "1"), std::nullopt, std::nullopt},
        {trailer("99999999999999", "1"), std::nullopt, std::nullopt},
        {trailer("-", "1"), std::nullopt, std::nullopt},
        {trailer("1", "2147483648"), std::nullopt, std::nullopt},
        {trailer("1", "12 34"), std::nullopt, std::nullopt},
        {trailer("1", "+5"), std::nullopt, std::nullopt},
        {trailer("1", "- 5"), std::nullopt, std::nullopt},
        {trailer("1", ""), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const auto read = read_sentence_trailer(c.record, '>');
        ASSERT_EQ(read.has_value(), c.counter.has_value());
        if (!read) continue;
        EXPECT_EQ(read->counter, *c.counter);
        EXPECT_EQ(read->tick, *c.tick);
    }
}

TEST(RecordReaders, RefuseRecordsOfAnotherLayoutOrWithBrokenFields) {
    const auto time = [](const std::string& r) { return read_time_record(r).has_value(); };
    const auto station = [](const std::string& r) { return read_station_record(r).has_value(); };
    const auto comment = [](const std::string& r) { return read_comment_record(r).has_value(); };
    const auto trailer = [](const std::string& r) { return read_sentence_trailer(r, '>').has_value(); };
    const auto name = [](const std::string& r) { return read_line_name_record(r).has_value(); };
    const auto direction = [](const std::string& r) { return read_direction_record(r).has_value(); };
    const auto date = [](const std::string& r) { return read_date_record(r).has_value(); };
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> reads;
        std::string record;
    };
    // Each record is one small change from a valid record of its kind: a wrong lead character, a
    // letter in a number, a missing separator, a missing line feed or a wrong length.
    const std::vector<Case> cases = {
        {"time record of another kind", time, line("S14:05:07.250      5551212")},
        {"time with a letter", time, line("*14:0x:07.250      5551212")},
        {"time without its point", time, line("*14:05:07 250      5551212")},
        {"time whose tick is text", time, line("*14:05:07.250      55512x2")},
        {"time without the line feed", time, "*14:05:07.250      5551212 "},
        {"time of 25 bytes", time, line("*14:05:07.250     5551212")},
        {"station with two numbers", station, line("S       1.5 2      5551212")},
        {"station with no number", station, line("S                  5551212")},
        {"comment whose separator holds text", comment, line("Chello worldXXXX   5551212")},
        {"comment without a tick", comment, line("Chello                    ")},
        {"trailer without digits", trailer, line(">                  5551212")},
        {"trailer with text after the counter", trailer, line(">000001  x         5551212")},
        {"trailer of another family", trailer, line("!000001p           5551212")},
        {"line name running into the blanks", name, line("Lline name x              ")},
        {"direction no letter names", direction, line("AQ            1.000       ")},
        {"date with a slash", date, line("Z0912x026 14:05:07        ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.reads(c.record));
    }
}

}  // namespace
}  // namespace zel
