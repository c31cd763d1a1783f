/*
 * Splits a sentence into a run of records. The first record has the family's first kind,
 * continuation records carry the rest, and a trailer holds a zero-padded counter, an optional GPS
 * flag and the tick. Each part carries R-2 sentence characters after its kind letter.
 * read_sentence_trailer parses a trailer back. SentenceReassembly rebuilds a sentence from its
 * first record as take is fed the following records one at a time, until it reports the trailer, a
 * record of another kind or a broken run.
 */
#include "core/records/sentence_records.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/records/record_fields.h"

namespace zel {

using namespace record_fields;

namespace {

template <std::size_t R>
Record<R> sentence_part(char kind, std::string_view characters) {
    auto r = blank_record<R>();
    put(r, 0, std::string(1, kind));
    const std::size_t end = put(r, 1, characters);  // at most R - 2 characters, blanks after a short last part
    for (std::size_t column = 1; column < end; ++column)
        if (is_control_byte(r[column])) r[column] = kControlBytePlaceholder;
    return r;
}

template <std::size_t R>
Record<R> trailer(char kind, std::int32_t counter, std::optional<GpsFlag> flag, platform::Tick tick) {
    auto r = blank_record<R>();
    put(r, 0, std::string(1, kind));
    // A counter of seven digits or more runs on into the blanks; the tick field stays put.
    std::size_t column = put(r, 1, integer(counter, 6, Padding::Zeros));
    // The flag follows the counter text directly, so it moves right when the counter runs on.
    // Without a flag that column stays blank.
    if (flag) put(r, column, std::string(1, static_cast<char>(*flag)));
    put_tick(r, tick);
    return r;
}

// A sentence of exactly k * (R - 2) characters fills k records and needs no blank-padded one.
template <std::size_t R>
RecordBlock<R> sentence_records(std::string_view sentence, SentenceFamily family, std::int32_t counter,
                                std::optional<GpsFlag> flag, platform::Tick tick) {
    constexpr std::size_t kCharacters = R - 2;
    RecordBlock<R> block;
    // Room for every part plus the trailer, at most one more than needed.
    block.reserve(sentence.size() / kCharacters + 2);
    block.push_back(sentence_part<R>(family.first, sentence.substr(0, kCharacters)));
    // With R = 27, each part holds 25 characters. A 60-character sentence gives a first record,
    // continuations for 25..49 and 50..59, and the trailer: four records. An empty sentence still
    // gets a blank first record and a trailer.
    for (std::size_t at = kCharacters; at < sentence.size(); at += kCharacters)
        block.push_back(sentence_part<R>(family.continuation, sentence.substr(at, kCharacters)));
    block.push_back(trailer<R>(family.trailer, counter, flag, tick));
    return block;
}

}  // namespace

template <std::size_t R>
RecordBlock<R> reading_sentence_records(std::string_view sentence, std::int32_t reading_counter,
                                        platform::Tick start_tick) {
    return sentence_records<R>(sentence, kReadingSentence, reading_counter, std::nullopt, start_tick);
}

template <std::size_t R>
RecordBlock<R> gps_sentence_records(std::string_view sentence, SentenceFamily family,
                                    std::int32_t gps_record_counter, GpsFlag flag,
                                    platform::Tick start_tick) {
    return sentence_records<R>(sentence, family, gps_record_counter, flag, start_tick);
}

std::optional<SentenceTrailer> read_sentence_trailer(std::string_view r, char trailer_kind) {
    if (!is_record(r) || r[0] != trailer_kind) return std::nullopt;
    const std::size_t tick_column = r.size() - 11;
    // The counter is taken as its digits are found: every trailer of a file is read, and a second
    // pass over them cost as much as the rest of the trailer.
    const bool negative = r[1] == '-';
    const std::size_t first_digit = negative ? 2 : 1;
    std::size_t end = first_digit;
    std::int64_t magnitude = 0;
    constexpr std::int64_t kPastAnyCounter = std::int64_t{1} << 32;
    for (; end < tick_column && r[end] >= '0' && r[end] <= '9'; ++end)
        magnitude = std::min(magnitude * 10 + (r[end] - '0'), kPastAnyCounter);
    const std::int64_t counter = negative ? -magnitude : magnitude;
    // At least one digit is required, so a lone "-" fails.
    if (end == first_digit || counter < std::numeric_limits<std::int32_t>::min() ||
        counter > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    const auto tick = read_tick(r);
    // A counter whose digits reach the tick column leaves no column for the flag.
    if (!tick || end >= tick_column) return std::nullopt;
    const char flag = r[end];
    // The column right after the digits must hold one of the two flag values, and everything from
    // there to the tick must be blank.
    if (flag != static_cast<char>(GpsFlag::None) && flag != static_cast<char>(GpsFlag::NewPosition))
        return std::nullopt;
    if (!is_blank(r, end + 1, tick_column - end - 1)) return std::nullopt;
    return SentenceTrailer{static_cast<std::int32_t>(counter), static_cast<GpsFlag>(flag), *tick};
}

SentenceReassembly::SentenceReassembly(SentenceFamily family, std::string_view first_record) {
    restart(family, first_record);
}

void SentenceReassembly::restart(SentenceFamily family, std::string_view first_record) {
    m_family = family;
    // Drops the kind letter and the line feed, keeping any padding blanks until the trailer
    // arrives.
    m_sentence.assign(first_record.substr(1, first_record.size() - 2));
    m_trailer = {};
}

SentenceReassembly::Step SentenceReassembly::take(std::string_view record) {
    // An empty record, or any kind other than the family's continuation or trailer, ends the run
    // without finishing it.
    if (record.empty()) return Step::Ended;
    if (record[0] == m_family.continuation) {
        m_sentence.append(record.substr(1, record.size() - 2));
        // Passing kMaxFamilySentence makes the run Broken instead of letting the text grow.
        return m_sentence.size() > kMaxFamilySentence ? Step::Broken : Step::Continued;
    }
    if (record[0] != m_family.trailer) return Step::Ended;
    const auto trailer = read_sentence_trailer(record, m_family.trailer);
    // A record of the trailer kind whose body does not parse breaks the run.
    if (!trailer) return Step::Broken;
    m_trailer = *trailer;
    // Removes the last part's padding. npos + 1 wraps to 0, so an all-blank sentence becomes
    // empty, and blanks the sentence itself ended with go too.
    m_sentence.erase(m_sentence.find_last_not_of(' ') + 1);
    return Step::Finished;
}

// Only the two layout lengths are instantiated, so any other R fails to link.
template RecordBlock<kLongRecord> reading_sentence_records<kLongRecord>(std::string_view, std::int32_t, platform::Tick);
template RecordBlock<kShortRecord> reading_sentence_records<kShortRecord>(std::string_view, std::int32_t,
                                                                          platform::Tick);
template RecordBlock<kLongRecord> gps_sentence_records<kLongRecord>(std::string_view, SentenceFamily, std::int32_t,
                                                                    GpsFlag, platform::Tick);
template RecordBlock<kShortRecord> gps_sentence_records<kShortRecord>(std::string_view, SentenceFamily, std::int32_t,
                                                                      GpsFlag, platform::Tick);

}  // namespace zel
