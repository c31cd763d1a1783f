/*
 * Collects bytes until the end pair arrives, then copies the frame out of the collection and
 * checks its kind letter against the reader's set. For a soft marker it swaps the kind for its
 * marked form. Each call carries its state in m_collected and m_size.
 */
#include "instruments/em61mk2/em61mk2_framer.h"

#include "instruments/em61mk2/em61mk2_frame_rules.h"

#include <algorithm>
#include <string_view>

namespace zel {

namespace {

constexpr std::string_view kPacedKinds = "TDEFMNPQ";
constexpr std::string_view kFreeRunningKinds = "TDEFMNPQJKjk";

// A kind and its marked form.
struct Marking {
    char kind;
    char marked;
};
// Both "J" and "j" become "K"; "k" and the already marked kinds have no entry, so they stay as
// they are.
constexpr Marking kMarkings[] = {{'D', 'N'}, {'E', 'P'}, {'F', 'Q'}, {'J', 'K'}, {'T', 'M'}, {'j', 'K'}};

}  // namespace

char em61mk2_marked_kind(char kind) {
    const auto* m = std::find_if(std::begin(kMarkings), std::end(kMarkings),
                                 [kind](const Marking& marking) { return marking.kind == kind; });
    return m == std::end(kMarkings) ? kind : m->marked;
}

bool em61mk2_kind_accepted(char kind, Em61Mk2Kinds kinds) {
    return em61mk2_kind_in(kind, kinds == Em61Mk2Kinds::Paced ? kPacedKinds : kFreeRunningKinds);
}

std::optional<Em61Mk2Framer::Event> Em61Mk2Framer::feed(std::uint8_t byte, bool soft_marker) {
    // The collection has one slot more than the limit, so the byte that overruns is still written
    // before the size resets.
    m_collected[m_size++] = byte;
    if (m_size > kCollectLimit) {
        m_size = 0;
        return Event{Outcome::Overrun};
    }
    // Fifteen bytes at least: the frame is the 14 bytes just before the second 0x7F. With 20
    // collected, bytes 5 to 18 are copied.
    if (m_size < kEm61Mk2FrameSize + 1 || m_collected[m_size - 1] != kEnd || m_collected[m_size - 2] != kEnd)
        return std::nullopt;
    Event event{Outcome::Frame};
    std::copy_n(m_collected.begin() + static_cast<std::ptrdiff_t>(m_size - kEm61Mk2FrameSize - 1), kEm61Mk2FrameSize,
                event.frame.begin());
    const char kind = static_cast<char>(event.frame[0]);
    // The size is not reset here, so bytes keep piling up behind a rejected frame until the limit
    // is overrun.
    if (!em61mk2_kind_accepted(kind, m_kinds)) return Event{Outcome::Rejected, event.frame};
    if (soft_marker) event.frame[0] = static_cast<std::uint8_t>(em61mk2_marked_kind(kind));
    m_size = 0;
    return event;
}

}  // namespace zel
