/*
 * Turns an emission number into the bytes the configured device sends at that tick, dispatching on
 * m_options.device to NMEA sentences, G823 sentences, Ferex frames, EM frames, EM38-MK2 frames or,
 * by default, a Grad601 pbar sentence. m_random is seeded from the options and is drawn by fault
 * rules and noise bytes in a fixed order. m_sentences numbers each sentence that passes through
 * with_faults. Because both advance with every call, the same seed replays the same stream only
 * when epochs are asked for in the same sequence.
 */
#include "tools/devsim/emitter.h"

#include <cctype>

namespace zel::devsim {

Emitter::Emitter(Options options, UtcTime start)
    : m_options(std::move(options)), m_start(start), m_random(m_options.seed) {}

std::string Emitter::emission(unsigned long epoch) {
    // Epoch 30 at rate 10 falls at 3.0 seconds.
    double seconds = static_cast<double>(epoch) / m_options.rate;
    if (m_options.device == Device::Nmea) return nmea_emission(seconds);
    if (m_options.device == Device::G823) return g823_emission(seconds);
    if (m_options.device == Device::Ferex) return ferex_emission(epoch, seconds);
    if (m_options.device == Device::Em) {
        // EM and EM38-MK2 frames are numbered by epoch, not by m_sentences.
        return silent(seconds) ? std::string() : em_emission(m_options.em, m_options.faults, epoch, seconds, m_random);
    }
    if (m_options.device == Device::Em38Mk2) {
        if (silent(seconds)) return {};
        return em38mk2_emission(m_options.em38mk2, m_options.faults, epoch, seconds, m_random);
    }
    // Every other device gets a Grad601 reading, sent as a sentence without checksum faults.
    Grad601Reading r = grad601_reading(m_options.grad601, seconds, m_random);
    return with_faults(pbar_sentence(r.sensor1, r.sensor2, m_options.grad601.sensors), false);
}

std::string Emitter::nmea_emission(double seconds) {
    TrackPoint p = walk_position(m_options.walk, seconds);
    FixInfo fix = m_options.fix;
    // Every form of one epoch shares the same position and fix time, so its sentences agree.
    fix.time = advance(m_start, seconds);
    std::string out;
    for (NmeaForm form : m_options.forms) {
        // The total station block gets no checksum faults.
        out += with_faults(sentence(form, p, fix), form != NmeaForm::TotalStationBlock);
    }
    return out;
}

// The stream devices fall silent once: from their silent_after-th emission for silent_for seconds.
bool Emitter::silent(double seconds) const {
    const TriggeredSignal& quiet = m_options.triggered;
    if (quiet.silent_after == 0) return false;
    const double from = static_cast<double>(quiet.silent_after) / m_options.rate;
    // With silent_after 50, rate 10 and silent_for 5, the device is quiet for seconds in [5, 10).
    return seconds >= from && seconds < from + quiet.silent_for;
}

std::string Emitter::g823_emission(double seconds) {
    if (silent(seconds)) return {};
    // The number is read before with_faults increments m_sentences, so cut_short and the rules in
    // with_faults see the same number.
    const unsigned long number = m_sentences;
    std::string sentence = g823_sentence(g823_blocks(m_options.g823, number, seconds, m_random));
    // Removes eight characters, starting ten from the end, and leaves the final two in place.
    if (m_options.faults.cut_short.strikes(number, m_random)) sentence.erase(sentence.size() - 10, 8);
    return with_faults(std::move(sentence), false);
}

// One frame per emission, the probes in turn; silent once for a while.
std::string Emitter::ferex_emission(unsigned long frame_number, double seconds) {
    if (silent(seconds)) return {};
    const auto probes = static_cast<unsigned long>(m_options.ferex.probes);
    // Probes take turns: with 3 probes, frames 0, 1 and 2 go to probes 1, 2 and 3, and
    // frame_number / probes counts the rounds.
    const int probe = static_cast<int>(frame_number % probes) + 1;
    const std::uint32_t counts = ferex_counts(m_options.ferex, probe, frame_number / probes, seconds);
    std::string frame = with_ferex_faults(ferex_frame(probe, counts), m_options.ferex_faults, frame_number, m_random);
    // Noise is drawn after the Ferex faults, so these calls keep their order per frame.
    if (m_options.faults.noise.strikes(frame_number, m_random)) frame = noise_bytes(m_random) + frame;
    return frame;
}

std::string Emitter::sentence(NmeaForm form, const TrackPoint& p, const FixInfo& fix) const {
    const std::string& talker = m_options.talker;
    switch (form) {
    case NmeaForm::Gga: return nmea_sentence(gga_body(talker, p, fix));
    case NmeaForm::Gsa: return nmea_sentence(gsa_body(talker, fix));
    case NmeaForm::Gll: return nmea_sentence(gll_body(talker, p, fix));
    case NmeaForm::Pos: return nmea_sentence(pashr_pos_body(p, fix));
    case NmeaForm::Ggk: return nmea_sentence(ptnl_ggk_body(p, fix));
    case NmeaForm::Llk: return nmea_sentence(llk_body(talker, p, fix));
    case NmeaForm::Llq: return nmea_sentence(llq_body(talker, p, fix));
    case NmeaForm::TotalStationGga: return nmea_sentence(total_station_gga_body(talker, p, fix));
    case NmeaForm::TotalStationBlock: return total_station_block(p, fix);
    }
    return {};
}

// Each rule is asked once per sentence, in a fixed order, so a seed replays the same stream.
std::string Emitter::with_faults(std::string sentence, bool has_checksum) {
    const Faults& f = m_options.faults;
    unsigned long n = m_sentences++;
    std::string before;
    if (f.noise.strikes(n, m_random)) before += noise_bytes(m_random);
    if (f.long_sentence.strikes(n, m_random)) before += long_sentence(f.long_length);
    // Both checksum rules are asked even for sentences without a checksum, so the generator
    // advances the same way for every form.
    bool lower = f.lower_case_checksum.strikes(n, m_random);
    bool bad = f.bad_checksum.strikes(n, m_random);
    if (f.nul_byte.strikes(n, m_random)) sentence = with_nul_byte(std::move(sentence));
    if (has_checksum) {
        // The checksum is altered before lower-casing, so both faults together give lower-case
        // wrong digits.
        if (bad) sentence = with_bad_checksum(std::move(sentence));
        if (lower) {
            std::size_t star = sentence.rfind('*');
            // Lower-cases everything after the last '*'; when there is no '*', the condition ends
            // the loop at once.
            for (std::size_t i = star + 1; star != std::string::npos && i < sentence.size(); ++i) {
                sentence[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[i])));
            }
        }
    }
    return before + sentence;
}

}  // namespace zel::devsim
