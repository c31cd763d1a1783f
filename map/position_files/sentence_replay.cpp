/*
 * Rebuilds GPS sentences from data-file records: a first record starts one, continuations append
 * to it, a rejected record discards the collected text, and a trailer ends it. feed() returns a
 * view into the internal text, so the view stays valid only until the next feed().
 * accept_replayed() then decides whether a rebuilt sentence counts.
 */
#include "map/position_files/sentence_replay.h"

#include "core/records/sentence_records.h"
#include "gps/nmea/nmea_checksum.h"

namespace zel {

void SentenceReplay::append(std::string_view part) {
    // Once the text is too long, further parts are dropped until the next first record resets the
    // state.
    if (m_state == State::Overlong) return;
    if (m_state == State::Empty) m_text.clear();
    if (m_text.size() + part.size() > kMaxReplayedSentence) {
        m_text.clear();
        m_state = State::Overlong;
        return;
    }
    m_text.append(part);
    m_state = State::Collecting;
}

std::optional<std::string_view> SentenceReplay::feed(std::string_view record) {
    if (record.empty()) return std::nullopt;
    const char kind = record[0];
    const std::string_view rest = record.substr(1);
    if (kind == kGpsSentence.first) {
        m_state = State::Empty;
        append(rest);
    } else if (kind == kGpsSentence.continuation) {
        if (m_state != State::Empty) append(rest);
    } else if (kind == kRejectedGpsSentence.first || kind == kRejectedGpsSentence.continuation) {
        m_text.clear();
        m_state = State::Empty;
    } else if (kind == kGpsSentence.trailer) {
        const State ended = m_state;
        m_state = State::Empty;
        // A sentence that ended but cannot be used gives an empty view, while records that end
        // nothing give no value.
        if (ended != State::Collecting) return std::string_view{};
        const std::size_t last = m_text.find_last_not_of(' ');
        m_text.resize(last == std::string::npos ? 0 : last + 1);
        return std::string_view{m_text};
    }
    return std::nullopt;
}

bool accept_replayed(std::string_view sentence, const ReplayType& type, ChecksumMismatch mismatch) {
    const bool tagged = contains_tag(sentence, replay_tag(type));
    // Total-station blocks are recorded as the station sent them, without a checksum.
    if (type.type == GpsSentenceType::RtsTrimble) return tagged;
    // Every type except the station blocks needs a "*"; RTS GGA is then accepted on its tag alone,
    // and its checksum is not tested.
    if (sentence.find('*') == std::string_view::npos) return false;
    if (type.type == GpsSentenceType::RtsPgga) return tagged;
    const SentenceCheck check = check_nmea_sentence(sentence, ChecksumTest::Tested);
    if (check == SentenceCheck::BadChecksum && mismatch == ChecksumMismatch::Accept) return tagged;
    return check == SentenceCheck::Ok && tagged;
}

}  // namespace zel
