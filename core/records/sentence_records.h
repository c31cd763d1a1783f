#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fields/control_bytes.h"
#include "core/records/record.h"
#include "platform/clock/clock.h"

// A sentence record family carries one whole sentence, from its "$" to the character before
// the carriage return, spread over records of R - 2 sentence characters each (first record,
// continuation records), and closes with a trailer holding a counter and the sentence start tick.
namespace zel {

struct SentenceFamily {
    char first;         // K1
    char continuation;  // K2
    char trailer;       // K3
};

inline constexpr SentenceFamily kReadingSentence{'T', '=', '>'};   // GRAD601 and G823 readings
inline constexpr SentenceFamily kGpsSentence{'@', '#', '!'};       // accepted GPS sentences
// A control byte (a NUL from a line fault, a stray escape) would end the text for many readers of
// survey files, so a sentence record shows each one as "~": NMEA reserves that character and no
// instrument sentence of this system uses it.
inline constexpr char kControlBytePlaceholder = '~';

inline constexpr SentenceFamily kRejectedGpsSentence{'?', '"', '!'};  // rejected GPS sentences

// The character after the counter in a GPS trailer.
enum class GpsFlag : char {
    None = ' ',
    NewPosition = 'p',  // the sentence was taken as a new position
};

// A reading's family: "T", "=" records and the ">" trailer with the reading counter.
template <std::size_t R>
RecordBlock<R> reading_sentence_records(std::string_view sentence, std::int32_t reading_counter,
                                        platform::Tick start_tick);

// A GPS sentence's family with the GPS record counter and the flag after it.
template <std::size_t R>
RecordBlock<R> gps_sentence_records(std::string_view sentence, SentenceFamily family,
                                    std::int32_t gps_record_counter, GpsFlag flag,
                                    platform::Tick start_tick);

// A trailer read back: counter, the flag after it (a blank in a reading's trailer) and tick.
struct SentenceTrailer {
    std::int32_t counter = 0;
    GpsFlag flag = GpsFlag::None;
    platform::Tick tick = 0;
};
// Nothing when the record is no trailer of that kind.
std::optional<SentenceTrailer> read_sentence_trailer(std::string_view record, char trailer_kind);

// Far longer than any sentence the system buffers: a family that runs on past it is none the
// writer made, and reading it on would hold an unbounded text.
inline constexpr std::size_t kMaxFamilySentence = 1024;

// One sentence family read back record by record, from its first record to its trailer.
class SentenceReassembly {
public:
    enum class Step {
        Continued,  // a continuation: its characters were added
        Finished,   // the trailer: sentence() and trailer() hold the family
        Ended,      // a record of no part of the family, which thus has no trailer (a run stopped
                    // mid-write): the record is one of its own
        Broken,     // a trailer that is none, or a family running on past kMaxFamilySentence
    };

    // The family's kinds; its first record of whole record bytes, the line feed included.
    SentenceReassembly(SentenceFamily family, std::string_view first_record);
    // Starts another family, keeping the storage of the last one's sentence.
    void restart(SentenceFamily family, std::string_view first_record);
    Step take(std::string_view record);

    // The sentence's characters joined, without the blanks that padded its last record. Blanks
    // that ended the sentence itself cannot be told from those and go too.
    const std::string& sentence() const { return m_sentence; }
    const SentenceTrailer& trailer() const { return m_trailer; }

private:
    SentenceFamily m_family{};
    std::string m_sentence;
    SentenceTrailer m_trailer;
};

// A GPS sentence that started before logging did is not written. Ticks wrap after about 49.7
// days, so "before" is the sign of the wrapped difference: a run that starts just before the
// wrap keeps writing the sentences that follow it.
constexpr bool started_before_logging(platform::Tick sentence_start_tick, platform::Tick logging_start_tick) {
    return static_cast<std::int32_t>(sentence_start_tick - logging_start_tick) < 0;
}

}  // namespace zel
