#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/records/header_records.h"
#include "platform/clock/clock.h"

// A survey data file read from its start, one item (a record, or a sentence spread over its
// records) at a time, so that a file of any size is read in bounded memory. The header tells the
// type and the record length; what follows is classified by its record kind.
namespace zel {

struct SurveyHeader {
    // Its header_tag is the catalogue's text of the tag; its other string views are left empty:
    // the texts are kept below.
    HeaderValues values;
    std::string tag;        // the nine characters of the header tag ("ZEL601  W")
    std::string version_digits;
    std::string base_name;  // the file-name line's name
    std::size_t record_length = 0;  // 27, or 24 for the EM family
    std::size_t records = 0;        // records the header block took
};

enum class ItemKind {
    Line,         // a line block: name, start station, direction and increment, date
    Time,         // a time record: local time at a tick
    Station,      // a station record
    Comment,      // "C": typed by the operator
    Event,        // "X": written by the run ("$PAUSED", "$CONN BREAK", ...)
    Gps,          // an accepted GPS sentence
    RejectedGps,  // a rejected GPS sentence
    Reading,      // an instrument reading of one of the shape's kinds
    Other,        // any other record of the file's layouts (offsets, calibration, ...): its text as is
};

struct LineStart {
    int number = 0;  // 1 for the file's first line block
    std::string name;
    double start_station = 0.0;
    char direction = 'N';  // W, S, N or E
    double increment = 0.0;
    platform::LocalTime date;  // the "Z" record's date and time
};

struct SurveyItem {
    ItemKind kind = ItemKind::Other;
    std::uint64_t offset = 0;  // byte offset of its first record
    char record_kind = 0;      // first character of its first record
    std::optional<platform::Tick> tick;
    std::optional<std::int32_t> counter;  // a sentence family's: its trailer's counter
    // Reading: the sentence (a sentence family's records joined, up to the trailer) or the record's
    // columns 0..R-2, binary bytes included; Gps/RejectedGps: the sentence; Comment/Event: the text,
    // trailing blanks removed; Other: the record's columns 0..R-2.
    std::string text;
    LineStart line;                  // Line
    platform::LocalTime time;        // Time
    double station = 0.0;            // Station
    bool new_position = false;       // Gps: the trailer's "p" flag
};

// Which record kinds start a reading, and whether a reading is a sentence spread over "="
// records up to its ">" trailer ("T" sentences of the GRAD601 and G823) or one record.
struct ReadingShape {
    std::string_view reading_kinds;
    bool sentence_family = false;
};

class SurveyReader {
public:
    // Opens the file and reads its header; the error text names the file and what is wrong
    // ("not a survey data file", "unknown instrument type", "record length 27 does not match ...").
    static std::variant<std::unique_ptr<SurveyReader>, std::string> open(const std::filesystem::path& path);
    ~SurveyReader();

    const SurveyHeader& header() const { return m_header; }
    // Until a shape is set no record is a reading: each is an Other item.
    void set_reading_shape(ReadingShape shape) { m_shape = shape; }

    // The next item; nothing at the end of the file or where the file stops making sense.
    std::optional<SurveyItem> next();
    // The same into an item kept by the caller, whose storage it reuses; false where next() gives nothing.
    bool next(SurveyItem& item);
    // Why reading stopped before the end ("truncated mid-record at byte N", "record at byte N is
    // broken", N where that record starts); nothing when it read to the end. Every whole item
    // before that record was yielded first.
    const std::optional<std::string>& fault() const { return m_fault; }
    std::uint64_t position() const { return m_position; }
    std::uint64_t size() const { return m_size; }

private:
    SurveyReader() = default;
    // Implementation's state (a buffered file, the current line number, a pending record).
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    SurveyHeader m_header;
    ReadingShape m_shape;
    std::optional<std::string> m_fault;
    std::uint64_t m_position = 0;
    std::uint64_t m_size = 0;
};

}  // namespace zel
