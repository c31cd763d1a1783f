/*
 * Turns a survey file into items. open parses the header block from the first bytes and skips past
 * it; next then reads records of the header's length and hands each one to Impl::take. A record
 * either starts or continues a sentence family, which SentenceReassembly builds until its trailer
 * gives the item's tick and flag. Otherwise the record is read on its own as a line block, time,
 * station, comment or event, or passed on whole as Other. The first fault stops the reader for
 * good, and the caller's item is refilled in place so its text keeps its storage.
 */
#include "export/survey_file/survey_reader.h"

#include <array>

#include "core/records/line_block.h"
#include "core/records/record_fields.h"
#include "core/records/sentence_records.h"
#include "core/records/stamped_records.h"
#include "export/survey_file/record_stream.h"

namespace zel {

namespace {

constexpr char kLineNameKind = 'L';
constexpr char kTimeKind = '*';
constexpr char kStationKind = 'S';

// The sentence families every file may hold, and their item kinds; the reading family is the
// shape's.
struct GpsFamily {
    SentenceFamily family;
    ItemKind kind;
};
// Both GPS families are tried for every file; the reading's own family is opened only when the
// shape says its readings come as sentences.
constexpr GpsFamily kGpsFamilies[] = {{kGpsSentence, ItemKind::Gps}, {kRejectedGpsSentence, ItemKind::RejectedGps}};

std::string at_byte(std::uint64_t offset) { return " at byte " + std::to_string(offset); }

// A record's columns 0..R-2.
std::string_view columns_of(std::string_view record) { return record.substr(0, record.size() - 1); }

// The continuation and trailer kinds of the reading family count only when the shape has one;
// those of the GPS families always count.
bool is_part_of_a_family(char kind, const ReadingShape& shape) {
    if (shape.sentence_family && (kind == kReadingSentence.continuation || kind == kReadingSentence.trailer))
        return true;
    for (const GpsFamily& gps : kGpsFamilies)
        if (kind == gps.family.continuation || kind == gps.family.trailer) return true;
    return false;
}

// An item started anew in the storage of the last one: its text keeps its room.
void start_item(SurveyItem& item, std::uint64_t offset, char record_kind) {
    // The text is moved out before the reset and back after it, so clear keeps the text's capacity
    // while every other field returns to its default.
    std::string text = std::move(item.text);
    item = SurveyItem{};
    item.text = std::move(text);
    item.text.clear();
    item.offset = offset;
    item.record_kind = record_kind;
}

}  // namespace

struct SurveyReader::Impl {
    explicit Impl(const std::filesystem::path& path) : stream(path) {}

    // What one record came to: an item, nothing yet (a family goes on, a record that is part of
    // no item), or a fault.
    enum class Taken { Nothing, Item, Fault };

    Taken take(std::string_view record, std::uint64_t offset, const ReadingShape& shape, SurveyItem& item);
    Taken take_fresh(std::string_view record, std::uint64_t offset, const ReadingShape& shape, SurveyItem& item);
    Taken take_line_block(std::string_view first, std::uint64_t offset, SurveyItem& item);
    void open_family(SentenceFamily kinds, std::string_view record, ItemKind kind, std::uint64_t offset);
    Taken broken(std::uint64_t offset) { return fail("record" + at_byte(offset) + " is broken"); }
    Taken fail(std::string why) {
        fault = std::move(why);
        return Taken::Fault;
    }

    // The sentence family read so far.
    struct OpenFamily {
        ItemKind kind;
        std::uint64_t offset;
        char record_kind;
    };

    RecordStream stream;
    // The record length from the header, set once by open.
    std::size_t length = 0;
    // The line blocks read so far; each line's number is this count, starting at 1.
    int lines = 0;
    // Set while a family's records are being taken; its offset and record kind become the item's.
    std::optional<OpenFamily> family;
    std::optional<SentenceReassembly> reassembly;  // kept between families for its storage
    std::optional<std::string> fault;
    // Set once the stream gives anything but a whole record; after that, next returns false.
    bool ended = false;
};

void SurveyReader::Impl::open_family(SentenceFamily kinds, std::string_view record, ItemKind kind,
                                     std::uint64_t offset) {
    // Reused between families so that the sentence's storage is kept.
    if (reassembly) reassembly->restart(kinds, record);
    else reassembly.emplace(kinds, record);
    family = OpenFamily{kind, offset, record[0]};
}

SurveyReader::Impl::Taken SurveyReader::Impl::take(std::string_view record, std::uint64_t offset,
                                                   const ReadingShape& shape, SurveyItem& item) {
    // A line feed out of its place: the records from here on are not where the header put them.
    if (!record_fields::is_record(record)) return broken(offset);
    // With no family open the record stands alone. With one open, every record goes to the
    // reassembly first, whatever its kind.
    if (!family) return take_fresh(record, offset, shape, item);
    switch (reassembly->take(record)) {
    case SentenceReassembly::Step::Continued: return Taken::Nothing;
    case SentenceReassembly::Step::Broken: return broken(offset);
    case SentenceReassembly::Step::Ended:
        // The family has no trailer: its reading is dropped and this record read on its own.
        family.reset();
        return take_fresh(record, offset, shape, item);
    case SentenceReassembly::Step::Finished: break;
    }
    // The item's offset and record kind are those of the family's first record, not of its
    // trailer.
    start_item(item, family->offset, family->record_kind);
    item.kind = family->kind;
    const SentenceTrailer& trailer = reassembly->trailer();
    item.tick = trailer.tick;
    item.counter = trailer.counter;
    // Only the trailer's NewPosition flag marks a fix the run took as new; plan_survey and the
    // export use only such fixes.
    item.new_position = trailer.flag == GpsFlag::NewPosition;
    item.text.assign(reassembly->sentence());
    family.reset();
    return Taken::Item;
}

SurveyReader::Impl::Taken SurveyReader::Impl::take_fresh(std::string_view record, std::uint64_t offset,
                                                         const ReadingShape& shape, SurveyItem& item) {
    const char kind = record[0];
    // A reading kind from the shape. With a sentence family the record opens one and waits for its
    // trailer. Otherwise the record is the whole reading: its tick is read from its fields, and
    // its text is the record without its last byte.
    if (shape.reading_kinds.find(kind) != std::string_view::npos) {
        if (shape.sentence_family) {
            // The reading family's first kind is this record's own kind, since a shape may list
            // several reading kinds.
            const SentenceFamily reading{kind, kReadingSentence.continuation, kReadingSentence.trailer};
            open_family(reading, record, ItemKind::Reading, offset);
            return Taken::Nothing;
        }
        const std::optional<platform::Tick> tick = record_fields::read_tick(record);
        if (!tick) return broken(offset);
        start_item(item, offset, kind);
        item.kind = ItemKind::Reading;
        item.tick = tick;
        item.text.assign(columns_of(record));
        return Taken::Item;
    }
    for (const GpsFamily& gps : kGpsFamilies) {
        if (kind != gps.family.first) continue;
        open_family(gps.family, record, gps.kind, offset);
        return Taken::Nothing;
    }
    // The rest of a family whose first record is gone is no reading of use.
    if (is_part_of_a_family(kind, shape)) return Taken::Nothing;
    switch (kind) {
    case kLineNameKind: return take_line_block(record, offset, item);
    case kTimeKind: {
        const auto time = read_time_record(record);
        if (!time) return broken(offset);
        start_item(item, offset, kind);
        item.kind = ItemKind::Time;
        item.time = time->value;
        item.tick = time->tick;
        break;
    }
    case kStationKind: {
        const auto station = read_station_record(record);
        if (!station) return broken(offset);
        start_item(item, offset, kind);
        item.kind = ItemKind::Station;
        item.station = station->value;
        item.tick = station->tick;
        break;
    }
    case static_cast<char>(CommentKind::Comment):
    case static_cast<char>(CommentKind::Event): {
        const auto comment = read_comment_record(record);
        if (!comment) return broken(offset);
        start_item(item, offset, kind);
        item.kind = comment->value.kind == CommentKind::Comment ? ItemKind::Comment : ItemKind::Event;
        item.text.assign(comment->value.text);
        item.tick = comment->tick;
        break;
    }
    // Any other kind is passed on undecoded; SurveyExport hands it to the decoder's state_record
    // when the decoder has one.
    default:
        start_item(item, offset, kind);
        item.kind = ItemKind::Other;
        item.text.assign(columns_of(record));
        break;
    }
    return Taken::Item;
}

SurveyReader::Impl::Taken SurveyReader::Impl::take_line_block(std::string_view first, std::uint64_t offset,
                                                              SurveyItem& item) {
    // The block is written with one write: a run stopped mid-write leaves all of it or none but
    // a torn record at the file's end.
    const auto name = read_line_name_record(first);
    if (!name) return broken(offset);
    LineStart line;
    line.name = *name;
    // "B", "A" and "Z" follow; their views would not outlast the next read.
    std::array<std::string, 3> rest;
    std::array<std::uint64_t, 3> at{};
    // The three records after the name are read here straight from the stream, not through next.
    // The offset of each is taken before its read, for the error text.
    for (std::size_t k = 0; k < rest.size(); ++k) {
        at[k] = stream.position();
        std::string_view record;
        switch (stream.next(length, record)) {
        case RecordStream::Status::Whole: break;
        // A block cut off at a record boundary at the file's end gives no item and no fault;
        // next's following read then meets the end.
        case RecordStream::Status::End: return Taken::Nothing;
        case RecordStream::Status::Torn: return fail("truncated mid-record" + at_byte(at[k]));
        case RecordStream::Status::Failed: return fail("read failed" + at_byte(at[k]) + ": " + stream.error());
        }
        // Copied, since the next read may slide the buffer under a view.
        rest[k] = record;
    }
    const auto station = read_start_station_record(rest[0]);
    if (!station) return broken(at[0]);
    const auto direction = read_direction_record(rest[1]);
    if (!direction) return broken(at[1]);
    const auto date = read_date_record(rest[2]);
    if (!date) return broken(at[2]);
    line.start_station = *station;
    line.direction = kDirectionLetters[static_cast<std::size_t>(direction->direction)];
    line.increment = direction->station_increment;
    line.date = *date;
    // Lines are numbered 1, 2 and on in file order, counting only blocks read whole.
    line.number = ++lines;
    start_item(item, offset, kLineNameKind);
    item.kind = ItemKind::Line;
    item.line = std::move(line);
    return Taken::Item;
}

std::variant<std::unique_ptr<SurveyReader>, std::string> SurveyReader::open(const std::filesystem::path& path) {
    const std::string name = path.string() + ": ";
    std::unique_ptr<SurveyReader> reader(new SurveyReader());
    reader->m_impl = std::make_unique<Impl>(path);
    Impl& in = *reader->m_impl;
    // The error text stands in for the reader when the file cannot be opened or its header cannot
    // be read.
    if (!in.stream.is_open()) return name + "cannot open (" + in.stream.error() + ")";
    std::error_code error;
    // A size that cannot be found is 0.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    reader->m_size = error ? 0 : size;

    // Enough bytes for the longest header: kMaxHeaderRecords records of kLongRecord bytes each.
    // peek leaves them in the stream.
    const std::string_view start = in.stream.peek(kMaxHeaderRecords * kLongRecord);
    // An empty start with no error falls through to read_header_block, which gives its own reason.
    if (start.empty() && !in.stream.error().empty()) return name + "cannot read (" + in.stream.error() + ")";
    auto read = read_header_block(start);
    if (auto* why = std::get_if<std::string>(&read)) return name + *why;
    HeaderBlock& block = std::get<HeaderBlock>(read);

    SurveyHeader& header = reader->m_header;
    header.tag = std::string(block.values.header_tag);
    header.version_digits = std::move(block.version_digits);
    header.base_name = std::move(block.base_name);
    header.record_length = block.record_length;
    header.records = block.records;
    header.values = std::move(block.values);
    in.length = block.record_length;
    // Skips the header's records (records times record_length bytes), so the first next starts at
    // the first data record.
    in.stream.skip(block.records * block.record_length);
    reader->m_position = in.stream.position();
    return reader;
}

SurveyReader::~SurveyReader() = default;

// Each call gives a new item with new storage; the overload below refills the caller's item
// instead.
std::optional<SurveyItem> SurveyReader::next() {
    SurveyItem item;
    if (!next(item)) return std::nullopt;
    return item;
}

bool SurveyReader::next(SurveyItem& item) {
    // After a fault or the end, every call returns false.
    if (m_fault || !m_impl || m_impl->ended) return false;
    Impl& in = *m_impl;
    for (;;) {
        // The record's offset is taken before the read, for a fault's text.
        const std::uint64_t offset = in.stream.position();
        std::string_view record;
        const RecordStream::Status status = in.stream.next(in.length, record);
        m_position = in.stream.position();
        if (status != RecordStream::Status::Whole) {
            // A family still open at the end has no trailer: its reading is dropped.
            in.ended = true;
            if (status == RecordStream::Status::Torn) m_fault = "truncated mid-record" + at_byte(offset);
            if (status == RecordStream::Status::Failed)
                m_fault = "read failed" + at_byte(offset) + ": " + in.stream.error();
            return false;
        }
        const Impl::Taken taken = in.take(record, offset, m_shape, item);
        // Read again, since a line block reads records beyond this one.
        m_position = in.stream.position();
        if (taken == Impl::Taken::Fault) {
            m_fault = std::move(in.fault);
            return false;
        }
        // Nothing means a family goes on or the record made no item, so the loop reads the next
        // record.
        if (taken == Impl::Taken::Item) return true;
    }
}

}  // namespace zel
