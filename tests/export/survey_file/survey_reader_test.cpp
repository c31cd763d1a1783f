/*
 * Writes survey data files into a temporary folder, either through the program's RecordWriter as a
 * run would or as raw bytes. It opens them with SurveyReader::open, which returns a reader or an
 * error string, sets a reading shape and pulls items with next(). Each item is turned into one
 * text line (kind, byte offset, record kind, tick, counter, flag and payload) and held against a
 * table. The cases cover a full GRAD601 run, a header that outweighs the file name, buffer
 * refills, EM short records, binary records, damaged files with the fault they leave, and files
 * refused outright.
 */
#include "export/survey_file/survey_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/records/reading_records.h"
#include "core/records/record_writer.h"
#include "tests/support/survey_header.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

// Every line block and time record here carries this time. Time items show it as 14:5:7.250, and
// Line items show its date and whole seconds.
constexpr platform::LocalTime kStart{2026, 12, 9, 14, 5, 7, 250};
// This sentence fills four 27-byte records: its item is at 297 and the next one at 405.
constexpr std::string_view kGga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76";
// This reading takes three records (405 to 486), one more than the short readings, which take 54
// bytes.
constexpr std::string_view kLongReading = "$PBAR,  12.34,  -5.67,0,1*4A";

// The base name "120914A" is what header().base_name is expected to give back.
HeaderValues header_of(const BuildConfig& build) { return test::survey_header(build, "120914A", 0.1); }

// By the expected tables, direction 2 shows as 'N' and 1 as 'S' in the Line item.
LineBlockValues line_of(std::string_view name, double start, int direction, double increment) {
    LineBlockValues v;
    v.line_name = name;
    v.start_station = start;
    v.direction = direction;
    v.station_increment = increment;
    return v;
}

// Every ItemKind has a case; "?" is reached only by a value outside the enumerators.
const char* kind_name(ItemKind kind) {
    switch (kind) {
    case ItemKind::Line: return "Line";
    case ItemKind::Time: return "Time";
    case ItemKind::Station: return "Station";
    case ItemKind::Comment: return "Comment";
    case ItemKind::Event: return "Event";
    case ItemKind::Gps: return "Gps";
    case ItemKind::RejectedGps: return "RejectedGps";
    case ItemKind::Reading: return "Reading";
    case ItemKind::Other: return "Other";
    }
    return "?";
}

// One line per item with what it carries, so that a table of expected lines shows the file.
std::string describe(const SurveyItem& item) {
    std::ostringstream s;
    s << kind_name(item.kind) << '@' << item.offset << ' ' << item.record_kind;
    // Tick and counter print only when present, so Line items show neither.
    if (item.tick) s << " t" << *item.tick;
    if (item.counter) s << " #" << *item.counter;
    if (item.new_position) s << " p";
    // Only Line items print the date, but taking it for every kind is harmless since it is read,
    // not changed.
    const platform::LocalTime& d = item.line.date;
    switch (item.kind) {
    case ItemKind::Line:
        s << " line " << item.line.number << " '" << item.line.name << "' " << item.line.start_station << ' '
          << item.line.direction << ' ' << item.line.increment << ' ' << d.day << '.' << d.month << '.' << d.year
          << ' ' << d.hour << ':' << d.minute << ':' << d.second;
        break;
    case ItemKind::Time:
        s << ' ' << item.time.hour << ':' << item.time.minute << ':' << item.time.second << '.'
          << item.time.millisecond;
        break;
    case ItemKind::Station: s << ' ' << item.station; break;
    // Comments, events, fixes, rejected fixes, readings and Other items all print their text.
    default: s << " '" << item.text << "'"; break;
    }
    return s.str();
}

class SurveyReaderTest : public testing::Test {
protected:
    // A data file made by the program's own record writer, as a run makes it.
    fs::path write_file(const std::string& name, const BuildConfig& build,
                        const std::function<void(RecordWriter&)>& run) {
        // create_file writes the header, the first line block and a time record at tick 1000,
        // which is why every file starts Line@81 and Time@189 (GRAD601).
        const fs::path path = m_dir / name;
        platform::RecordFile file;
        RecordWriter writer(file, build.type);
        const auto created =
            writer.create_file(path, header_of(build), line_of("1", 0.0, 2, 1.0), kStart, 1000);
        EXPECT_EQ(created, platform::CreateResult::Created);
        run(writer);
        // The file is closed before the path is returned, so no reader opens a file the writer
        // still holds.
        file.close();
        return path;
    }

    fs::path write_bytes(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Returns null after recording the error, so callers stop with ASSERT_TRUE(reader).
    static std::unique_ptr<SurveyReader> open(const fs::path& path) {
        auto opened = SurveyReader::open(path);
        if (auto* error = std::get_if<std::string>(&opened)) {
            ADD_FAILURE() << *error;
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<SurveyReader>>(opened));
    }

    // Through one item, as the export reads: nothing of an item may stay in the next.
    static std::vector<SurveyItem> read_all(SurveyReader& reader) {
        std::vector<SurveyItem> items;
        // One item is reused for every call, so a tick or counter left from a reading would show
        // in a later Line's description and fail the table.
        SurveyItem item;
        while (reader.next(item)) items.push_back(item);
        return items;
    }

    static std::vector<std::string> described(const std::vector<SurveyItem>& items) {
        std::vector<std::string> lines;
        for (const SurveyItem& item : items) lines.push_back(describe(item));
        return lines;
    }

    // m_tmp must be declared before m_dir, which refers to its path and is initialised after it.
    test::TempDir m_tmp{"zel-survey-reader"};
    const fs::path& m_dir = m_tmp.path();
};

// Every kind of record a GRAD601 run writes, two survey lines long.
void grad601_run(RecordWriter& w) {
    w.write_events({kEventStartedProfile}, 1100);
    w.write_reading_sentence("$PBAR,1234.5,-567.8", 1, 1200);
    w.write_gps_sentence(kGga, kGpsSentence, 1, GpsFlag::NewPosition, 1250, 1100);
    w.write_reading_sentence(kLongReading, 2, 1300);
    // A sentence written as rejected comes back as a RejectedGps item with record kind '?'.
    w.write_gps_sentence("$GPGGA,garbled", kRejectedGpsSentence, 1, GpsFlag::None, 1350, 1100);
    w.write_station_record(10.0, 1400);
    w.write_time_record(kStart, 1400);
    w.write_comment(CommentKind::Comment, "ditch", 1450);
    w.write_line_block(line_of("2", 10.0, 1, -1.0), kStart);
    w.write_time_record(kStart, 1500);
    w.write_reading_sentence("$PBAR,1.5,2.5", 3, 1600);
    w.write_events({kEventPaused}, 1700);
    // Two events in one call give two Event items with the same tick 1800.
    w.write_events({gps_record_count_event(2), saved_position_count_event(1)}, 1800);
}

TEST_F(SurveyReaderTest, ReadsEveryItemOfAGrad601RunInFileOrder) {
    const fs::path path = write_file("120914A.601", kGrad601Build, grad601_run);
    const auto reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().values.type, InstrumentType::Grad601);
    EXPECT_EQ(reader->header().tag, "ZEL601  W");
    EXPECT_EQ(reader->header().base_name, "120914A");
    // The header counts three records: 3 × 27 = 81 bytes, where the first line block begins.
    EXPECT_EQ(reader->header().records, 3u);
    reader->set_reading_shape({"TM", true});

    const std::vector<std::string> expected = {
        "Line@81 L line 1 '1' 0 N 1 9.12.2026 14:5:7",
        "Time@189 * t1000 14:5:7.250",
        "Event@216 X t1100 '$STARTED0'",
        "Reading@243 T t1200 #1 '$PBAR,1234.5,-567.8'",
        "Gps@297 @ t1250 #1 p '" + std::string(kGga) + "'",
        "Reading@405 T t1300 #2 '" + std::string(kLongReading) + "'",
        "RejectedGps@486 ? t1350 #1 '$GPGGA,garbled'",
        "Station@540 S t1400 10",
        "Time@567 * t1400 14:5:7.250",
        "Comment@594 C t1450 'ditch'",
        "Line@621 L line 2 '2' 10 S -1 9.12.2026 14:5:7",
        "Time@729 * t1500 14:5:7.250",
        "Reading@756 T t1600 #3 '$PBAR,1.5,2.5'",
        "Event@810 X t1700 '$PAUSED'",
        "Event@837 X t1800 '$F      2'",
        "Event@864 X t1800 '$P      1'",
    };
    EXPECT_EQ(described(read_all(*reader)), expected);
    EXPECT_EQ(reader->fault(), std::nullopt);
    // 891 bytes is 33 records of 27; the last event starts at 864.
    EXPECT_EQ(reader->size(), 891u);
    EXPECT_EQ(reader->position(), reader->size());
}

TEST_F(SurveyReaderTest, TheHeaderDecidesTheTypeWhateverTheFileIsCalled) {
    // An extension the EM38 file uses below, yet the header still makes it a GRAD601 file with
    // 27-byte records.
    const fs::path path = write_file("renamed.H38", kGrad601Build, grad601_run);
    const auto reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().values.type, InstrumentType::Grad601);
    EXPECT_EQ(reader->header().record_length, 27u);
    reader->set_reading_shape({"TM", true});
    EXPECT_EQ(read_all(*reader).size(), 16u);
    EXPECT_EQ(reader->fault(), std::nullopt);
}

// More records than one buffer holds, so that records straddle its refills.
TEST_F(SurveyReaderTest, ReadsAFileLargerThanItsBufferWholeAndInOrder) {
    // At two and three 27-byte records a reading, 6000 readings come to about 405,000 bytes, well
    // past the 256 KiB checked below.
    constexpr int kReadings = 6000;
    const fs::path path = write_file("long.601", kGrad601Build, [](RecordWriter& w) {
        for (int k = 1; k <= kReadings; ++k)
            w.write_reading_sentence(k % 2 ? "$PBAR,1.5,2.5" : kLongReading, k, static_cast<platform::Tick>(k));
    });
    const auto reader = open(path);
    ASSERT_TRUE(reader);
    reader->set_reading_shape({"TM", true});
    int readings = 0;
    while (auto item = reader->next()) {
        if (item->kind != ItemKind::Reading) continue;
        ++readings;
        // The counter must equal the running count, so a record lost or repeated at a buffer
        // refill stops the test there.
        ASSERT_EQ(item->counter, readings);
        ASSERT_EQ(item->tick, static_cast<platform::Tick>(readings));
        ASSERT_EQ(item->text, readings % 2 ? "$PBAR,1.5,2.5" : kLongReading);
    }
    EXPECT_EQ(readings, kReadings);
    EXPECT_EQ(reader->fault(), std::nullopt);
    EXPECT_GT(reader->size(), 256u * 1024u);
    EXPECT_EQ(reader->position(), reader->size());
}

TEST_F(SurveyReaderTest, ReadsTheEmFamilysShortRecords) {
    const fs::path path = write_file("120914A.H38", kEm38Build, [](RecordWriter& w) {
        w.write_events({kEventStartedProfile}, 1100);
        w.write(em_family_reading_record("T 12.3 -4.56", 1200));
        w.write(em_family_reading_record("2 7.5", 1210));
        w.write_station_record(1.5, 1300);
        w.write_comment(CommentKind::Event, kEventConnectionBreak, 1400);
    });
    const auto reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().values.type, InstrumentType::Em38);
    EXPECT_EQ(reader->header().record_length, 24u);
    // In these tests the shape's second value is false for EM files, whose Reading text is the
    // whole record with its tick field, and true for GRAD601, whose text is the sentence alone.
    reader->set_reading_shape({"T23456", false});
    const std::vector<std::string> expected = {
        "Line@72 L line 1 '1' 0 N 1 9.12.2026 14:5:7",
        "Time@168 * t1000 14:5:7.250",
        "Event@192 X t1100 '$STARTED0'",
        "Reading@216 T t1200 'T 12.3 -4.56       1200'",
        "Reading@240 2 t1210 '2 7.5              1210'",
        "Station@264 S t1300 1.5",
        "Event@288 X t1400 '$CONN BREAK'",
    };
    EXPECT_EQ(described(read_all(*reader)), expected);
    EXPECT_EQ(reader->fault(), std::nullopt);
}

TEST_F(SurveyReaderTest, CutsBinaryRecordsByLengthWhateverBytesTheyHold) {
    // Line feeds and NULs inside the readings, one where a record's line feed would be.
    constexpr std::array<std::uint8_t, 14> kFirst{'T', 0x0A, 0x00, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x0A};
    constexpr std::array<std::uint8_t, 14> kSecond{'t', 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A,
                                                   0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A};
    const fs::path path = write_file("120914A.382", kEm38Mk2Build, [&](RecordWriter& w) {
        w.write(em38mk2_reading_record(kFirst, 1200));
        w.write(em38mk2_calibration_record(1, 1.5, 0.0));
        w.write(em38mk2_reading_record(kSecond, 4294967295u));
    });
    const auto reader = open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().values.type, InstrumentType::Em38Mk2);
    // Nine header records; with a four-record line block and one time record, the first reading
    // starts at record 14.
    EXPECT_EQ(reader->header().records, 9u);
    reader->set_reading_shape({"Tt2", false});
    const std::vector<SurveyItem> items = read_all(*reader);
    EXPECT_EQ(reader->fault(), std::nullopt);
    ASSERT_EQ(items.size(), 5u);
    const auto bytes = [](const std::array<std::uint8_t, 14>& frame, std::string_view tick_field) {
        return std::string(frame.begin(), frame.end()) + "  " + std::string(tick_field);
    };
    EXPECT_EQ(items[2].kind, ItemKind::Reading);
    EXPECT_EQ(items[2].offset, 14u * 27u);
    EXPECT_EQ(items[2].text, bytes(kFirst, "      1200"));
    EXPECT_EQ(items[2].tick, 1200u);
    // The calibration record comes back as an Other item one record after the reading, at 378 + 27
    // = 405.
    EXPECT_EQ(describe(items[3]), "Other@405 O 'O1     1.500      0.000   '");
    EXPECT_EQ(items[4].kind, ItemKind::Reading);
    EXPECT_EQ(items[4].record_kind, 't');
    // The record's tick field reads -1, yet the item's tick must be 4294967295.
    EXPECT_EQ(items[4].text, bytes(kSecond, "        -1"));
    EXPECT_EQ(items[4].tick, 4294967295u);
}

// A GRAD601 file of a line block, a time record, a reading and a time record.
std::string small_grad601_file(const fs::path& dir) {
    // Its 297 bytes are the header (0–81), line block (81–189), time (189–216), two-record reading
    // (216–270) and time (270–297).
    const fs::path path = dir / "small.601";
    platform::RecordFile file;
    RecordWriter writer(file, InstrumentType::Grad601);
    writer.create_file(path, header_of(kGrad601Build), line_of("1", 0.0, 2, 1.0), kStart, 1000);
    writer.write_reading_sentence("$PBAR,1.5,2.5", 1, 1200);
    writer.write_time_record(kStart, 1300);
    file.close();
    return test::file_bytes(path);
}

std::vector<std::string> kinds_of(const std::vector<SurveyItem>& items) {
    std::vector<std::string> kinds;
    for (const SurveyItem& item : items)
        kinds.push_back(std::string(kind_name(item.kind)) + "@" + std::to_string(item.offset));
    return kinds;
}

TEST_F(SurveyReaderTest, YieldsEveryWholeItemThenStopsWhereTheFileStopsMakingSense) {
    const std::string good = small_grad601_file(m_dir);
    ASSERT_EQ(good.size(), 297u);
    // reading is both records of that reading, time the last time record, head everything up to
    // the reading, and line_block its four records.
    const std::string reading = good.substr(216, 54);
    const std::string time = good.substr(270, 27);
    const std::string head = good.substr(0, 216);
    const std::string line_block = good.substr(81, 108);
    const auto replaced = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> items;
        std::optional<std::string> fault;
    };
    const std::vector<std::string> all = {"Line@81", "Time@189", "Reading@216", "Time@270"};
    // A lone leading record of a family, or its lone trailer, is dropped without a fault. A torn
    // record faults as truncated at its start, and a wrong byte faults as broken at that record.
    // Whole records left at the end of the file, even part of a line block, are not faults. When a
    // line block has only three records, the time record that follows sits where the fourth should
    // be, so the fault names byte 297.
    const std::vector<Case> cases = {
        {"whole", good, all, std::nullopt},
        {"a torn last record", good + time.substr(0, 10), all, "truncated mid-record at byte 297"},
        {"a reading without its trailer, then a record", head + reading.substr(0, 27) + time,
         {"Line@81", "Time@189", "Time@243"}, std::nullopt},
        {"a reading without its trailer at the end", head + reading.substr(0, 27), {"Line@81", "Time@189"},
         std::nullopt},
        {"a reading torn in its trailer", head + reading.substr(0, 40), {"Line@81", "Time@189"},
         "truncated mid-record at byte 243"},
        {"the rest of a family whose first record is gone", head + reading.substr(27) + time,
         {"Line@81", "Time@189", "Time@243"}, std::nullopt},
        {"no line feed at a trailer's end", replaced(269, ' '), {"Line@81", "Time@189"},
         "record at byte 243 is broken"},
        {"a byte too many", good.substr(0, 270) + "x" + time, {"Line@81", "Time@189", "Reading@216"},
         "record at byte 270 is broken"},
        {"a letter in a time record", replaced(272, 'x'), {"Line@81", "Time@189", "Reading@216"},
         "record at byte 270 is broken"},
        {"a line block without its date", head + line_block.substr(0, 81) + time,
         {"Line@81", "Time@189"}, "record at byte 297 is broken"},
        {"a line block cut off at the end", good + line_block.substr(0, 54), all, std::nullopt},
        {"a line block torn at the end", good + line_block.substr(0, 60), all, "truncated mid-record at byte 351"},
        {"nothing after the header", good.substr(0, 81), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reader = open(write_bytes("case.601", c.bytes));
        ASSERT_TRUE(reader);
        reader->set_reading_shape({"TM", true});
        EXPECT_EQ(kinds_of(read_all(*reader)), c.items);
        EXPECT_EQ(reader->fault(), c.fault);
        // Once stopped, the reader must go on returning nothing.
        EXPECT_EQ(reader->next(), std::nullopt) << "reading goes on after the end";
    }
}

TEST_F(SurveyReaderTest, RefusesWhatIsNoSurveyDataFileAndNamesIt) {
    const std::string grad601 = small_grad601_file(m_dir);
    const fs::path folder = m_dir / "folder.601";
    fs::create_directory(folder);
    struct Case {
        const char* name;
        fs::path path;
        std::string error;
    };
    // A 60-byte header holds two whole 27-byte records, so the cut is named at byte 54. Ending the
    // 23 bytes with a line feed makes 24-byte records, which the GRAD601 type refuses.
    const std::vector<Case> cases = {
        {"an empty file", write_bytes("empty.601", ""), "empty file"},
        {"a text file", write_bytes("notes.601", "Line 4 was walked twice.\nThe card is full.\n"),
         "not a survey data file"},
        {"a header cut short", write_bytes("cut.601", grad601.substr(0, 60)), "header cut short at byte 54"},
        {"a GRAD601 header in EM records",
         write_bytes("short.601", grad601.substr(0, 23) + "\n"), "record length 24 does not match the GRAD601 (27)"},
        {"no file", m_dir / "missing.601", "cannot open (No such file or directory)"},
        {"a folder", folder, "cannot open (is a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = SurveyReader::open(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(opened));
        // Every error starts with the path and a colon.
        EXPECT_EQ(std::get<std::string>(opened), c.path.string() + ": " + c.error);
    }
}

}  // namespace
}  // namespace zel
