#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "map/position_files/replay_type.h"

namespace zel {

// Reassembles the GPS sentences of a data file from its records, one record at a time (the line
// feed already taken off). "@" starts a sentence with the rest of the record, "#" continues it,
// "?" and the double quote (a rejected sentence) drop it, and "!" ends it; other records, such as
// readings, are passed over.
//
// Garbage: a continuation or trailer without a start gives an empty text, which no check accepts;
// a text that grows beyond kMaxReplayedSentence is dropped whole at its trailer, so memory stays
// bounded however many continuation records follow.
class SentenceReplay {
public:
    // The sentence at a trailer, without the blanks that pad its last record.
    std::optional<std::string_view> feed(std::string_view record);

private:
    enum class State {
        Empty,       // nothing collected since the last trailer or rejected sentence
        Collecting,  // a sentence is being collected
        Overlong,    // the sentence outgrew the limit: dropped at its trailer
    };
    void append(std::string_view part);

    std::string m_text;
    State m_state = State::Empty;
};

// Longer than any sentence or total-station block the writers record.
inline constexpr std::size_t kMaxReplayedSentence = 300;

// Whether a checksum that does not match still lets a sentence through: the GPS walk simulation
// records sentences whose coordinates it has rewritten.
enum class ChecksumMismatch { Reject, Accept };

// Accepted sentences give positions (after thinning): they hold the tag of the replay type, and
// unless they come from a total station they carry a checksum that matches.
bool accept_replayed(std::string_view sentence, const ReplayType& type, ChecksumMismatch mismatch);

}  // namespace zel
