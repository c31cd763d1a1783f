/*
 * Turns command-line arguments into Options. The first argument picks the device and its default
 * rate. Each later name and value pair is then looked up in a table of option specs, whose setters
 * validate the value, often only for certain devices, and return false to reject it. After the
 * loop, checks that span several options run: the link is required, the NMEA rate is capped,
 * silence options come in pairs, and a status byte excludes its parts. An EM meter left without a
 * rate then takes its own frame rate. Setters read o.device, so the device must be set before any
 * option is applied.
 */
#include "tools/devsim/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace zel::devsim {
namespace {

// The grad601 cap also bounds --rate for every device that is neither an EM meter nor an EM38-MK2;
// an NMEA receiver is held to its lower cap only after all options are read.
constexpr double kMaxNmeaRate = 10.0;
constexpr double kMaxGrad601Rate = 50.0;
// Frames a second of a MineLab F3 as we assume it streams.
constexpr double kF3Rate = 20.0;
// An EM meter may be pushed to a hundred times its own rate, for benchmarks of the logger.
constexpr double kMaxEmRate = 2000.0;

struct FormName {
    std::string_view name;
    NmeaForm form;
};

// Names for --sentences; each must match one entry exactly.
constexpr FormName kForms[] = {
    {"gga", NmeaForm::Gga}, {"gsa", NmeaForm::Gsa}, {"gll", NmeaForm::Gll},
    {"pos", NmeaForm::Pos}, {"ggk", NmeaForm::Ggk}, {"llk", NmeaForm::Llk},
    {"llq", NmeaForm::Llq}, {"rts-gga", NmeaForm::TotalStationGga}, {"rts-block", NmeaForm::TotalStationBlock},
};

std::optional<double> to_double(std::string_view text) {
    // The copy gives strtod a NUL-terminated string.
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The explicit empty check is needed because on "" strtod leaves end at the terminator, which
    // would pass. Trailing characters, infinities and NaN are rejected, and "1e3" is taken as
    // 1000.
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> to_int(std::string_view text) {
    int v = 0;
    // from_chars accepts a leading minus but no plus sign or blank, and an out-of-range number is
    // rejected through its error code.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Splits a comma list such as "gga,gsa". An empty item, as in "gga,,gsa" or ",gga", matches no
// name and fails the whole list. A trailing comma ("gga,") ends the loop and is accepted.
// Duplicates are kept in order.
std::optional<std::vector<NmeaForm>> to_forms(std::string_view text) {
    std::vector<NmeaForm> forms;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        const FormName* found = nullptr;
        for (const FormName& f : kForms) {
            if (f.name == name) found = &f;
        }
        if (found == nullptr) return std::nullopt;
        forms.push_back(found->form);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    if (forms.empty()) return std::nullopt;
    return forms;
}

// "HH:MM:SS" on the given or a fixed date.
std::optional<double> to_time_of_day(std::string_view text) {
    // "07:30:05" gives 27005 seconds. The sign checks matter because to_int accepts "-1" in a
    // two-digit field.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    auto h = to_int(text.substr(0, 2));
    auto m = to_int(text.substr(3, 2));
    auto s = to_int(text.substr(6, 2));
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59 || *h < 0 || *m < 0 || *s < 0) return std::nullopt;
    return *h * 3600.0 + *m * 60.0 + *s;
}

// "MIN:MAX"
template <typename Signal>
bool set_range(Signal& g, std::string_view text) {
    // Searching from index 1 keeps a colon at position 0 from splitting an empty minimum.
    // "-100:100" splits at 4, and the minimum must be strictly below the maximum.
    std::size_t colon = text.find(':', 1);
    if (colon == std::string_view::npos) return false;
    auto lo = to_double(text.substr(0, colon));
    auto hi = to_double(text.substr(colon + 1));
    if (!lo || !hi || !(*lo < *hi)) return false;
    g.minimum = *lo;
    g.maximum = *hi;
    return true;
}

// Bounds are inclusive, and the field is left unchanged when the value is rejected.
bool set_double(double& field, std::string_view text, double lo, double hi) {
    auto v = to_double(text);
    if (!v || *v < lo || *v > hi) return false;
    field = *v;
    return true;
}

bool set_int(int& field, std::string_view text, int lo, int hi) {
    auto v = to_int(text);
    if (!v || *v < lo || *v > hi) return false;
    field = *v;
    return true;
}

bool set_answer(TriggeredSignal& s, std::string_view text) {
    using A = TriggeredSignal::Answer;
    // Only these exact lower-case words are accepted.
    if (text == "ok") s.answer = A::Ok;
    else if (text == "ov") s.answer = A::Ov;
    else if (text == "none") s.answer = A::None;
    else return false;
    return true;
}

bool set_kinds(TriggeredSignal& s, std::string_view text) {
    // Only upper-case T, D, E and F, in any order and with repeats; the text is stored as given.
    if (text.empty() || text.find_first_not_of("TDEF") != std::string_view::npos) return false;
    s.kinds = text;
    return true;
}

bool set_byte(std::uint8_t& field, std::string_view text) {
    int v = 0;
    if (!set_int(v, text, 0, 255)) return false;
    field = static_cast<std::uint8_t>(v);
    return true;
}

bool set_fault(FaultRule& rule, std::string_view text) {
    // The rule is replaced only when the text parses, so a rejected value keeps the earlier rule.
    auto r = FaultRule::parse(text);
    if (r) rule = *r;
    return r.has_value();
}

bool triggered(const Options& o) { return o.device == Device::Em61Mk2 || o.device == Device::Em61; }
bool ferex(const Options& o) { return o.device == Device::Ferex; }
// Device::Em is the generic EM family meter, separate from the EM38-MK2 and from the triggered
// EM61 devices.
bool em(const Options& o) {
    return o.device == Device::Em;
}
// The EM meters with a status byte: all but the ICE31.
bool em_status_meter(const Options& o) {
    return em(o) && o.em.model != EmModel::Ice31;
}
bool em_with_component(const Options& o) {
    return em(o) && (o.em.model == EmModel::Em38dd || o.em.model == EmModel::Em38);
}
bool em38mk2(const Options& o) {
    return o.device == Device::Em38Mk2;
}

// "0x8100" or "33024".
std::optional<std::uint16_t> to_word(std::string_view text) {
    int v = 0;
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string_view digits = hex ? text.substr(2) : text;
    // The "0x" prefix is stripped first because base-16 from_chars does not accept it, so "0x8100"
    // gives 33024. A bare "0x" leaves no digits and fails, and negative numbers fail the range
    // check.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (v < 0 || v > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

// Six raw values in frame order, separated by commas.
bool set_em38mk2_raw(Options& o, std::string_view text) {
    Em38Mk2Raw raw{};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::size_t comma = text.find(',');
        // A comma must follow every value except the last: five values fail when the fifth has no
        // comma, and seven fail when the sixth has one.
        if ((comma == std::string_view::npos) != (i + 1 == raw.size())) return false;
        const auto value = to_word(text.substr(0, comma));
        if (!value) return false;
        raw[i] = *value;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    o.em38mk2.raw = raw;
    // The values are stored before the device is checked; the return value rejects the option for
    // any device but the EM38-MK2.
    return em38mk2(o);
}

// "0x26" or "38"; a carriage return cannot be a status byte, as it would end the frame.
bool set_em_status(Options& o, std::string_view text) {
    const auto v = to_word(text);
    // 13, the carriage return, is refused along with values above 255, and only meters with a
    // status byte take one.
    if (!v || !em_status_meter(o) || *v > 255 || *v == '\r') return false;
    o.em.status = static_cast<std::uint8_t>(*v);
    return true;
}

// One of the parts the status byte is built from; `valid` says whether this model has it.
bool set_em_part(Options& o, bool valid, const std::function<bool(EmStatusParts&)>& set) {
    // The part setter runs only when the model has that part. On success parts.given is set, which
    // parse_options later weighs against --status.
    if (!valid || !set(o.em.parts)) return false;
    o.em.parts.given = true;
    return true;
}

bool set_em_value(Options& o, int& field, std::string_view text) {
    if (!em(o)) return false;
    // The ICE31 takes 0..999; the other meters take -9999..9999.
    return o.em.model == EmModel::Ice31 ? set_int(field, text, 0, 999) : set_int(field, text, -9999, 9999);
}

bool set_em_shape(Options& o, std::string_view text) {
    if (!em(o)) return false;
    if (text == "fixed")
        o.em.shape = EmShape::Fixed;
    else if (text == "ramp")
        o.em.shape = EmShape::Ramp;
    else if (text == "sine")
        o.em.shape = EmShape::Sine;
    else
        return false;
    return true;
}

// The meter is chosen before the other options are read, as they depend on it.
std::optional<std::string> start_em(Options& o, std::span<const std::string_view> args) {
    o.device = Device::Em;
    // Zero marks the rate as unset until parse_options replaces it; --rate never stores zero.
    o.rate = 0.0;  // the meter's own, once the frame is known
    const auto model = std::find(args.begin(), args.end(), "--model");
    const std::string_view name = model != args.end() && model + 1 != args.end() ? *(model + 1) : "";
    const auto signal = em_signal_of(name);
    if (!signal) return "em needs --model em31|em38b|em38dd|em38|em34|ice31";
    o.em = *signal;
    return std::nullopt;
}

bool set_sensors(Options& o, std::string_view text) {
    // Every device other than the G823 writes grad601.sensors, with range 1..2.
    if (o.device == Device::G823) return set_int(o.g823.sensors, text, 1, 6);
    return set_int(o.grad601.sensors, text, 1, 2);
}

bool set_g823_int(Options& o, int& field, std::string_view text, int lo, int hi) {
    // The device check comes first, so the field stays untouched for other devices.
    return o.device == Device::G823 && set_int(field, text, lo, hi);
}

// The instruments that can be told to go quiet for a while.
bool can_fall_silent(const Options& o) {
    // Gates --silent-after and --silent-for. The EM38-MK2 and the generic EM meter are included,
    // but NMEA and grad601 are not.
    return triggered(o) || o.device == Device::F3 || o.device == Device::G823 || o.device == Device::Ferex || em(o) ||
           em38mk2(o);
}
unsigned& silent_after(Options& o) {
    // Only the F3 has fields of its own; every other device reads and writes the triggered
    // signal's fields. The same choice is made in silent_for and in the pairing check.
    return o.device == Device::F3 ? o.f3.silent_after : o.triggered.silent_after;
}
double& silent_for(Options& o) {
    return o.device == Device::F3 ? o.f3.silent_for : o.triggered.silent_for;
}

// The sensor sizes an instrument's operator can set: three for the EM61-MK2, four for the EM61.
bool set_sensor(Options& o, std::string_view text) {
    if (!triggered(o)) return false;
    // The upper bound is 3 for the EM61 and 2 for the EM61-MK2.
    return set_int(o.triggered.sensor_size, text, 0, o.device == Device::Em61 ? 3 : 2);
}

using Setter = std::function<bool(Options&, std::string_view)>;

struct OptionSpec {
    std::string_view name;
    Setter set;
    // Flag options are called with an empty value, and the parse loop steps past only their name.
    bool flag = false;  // takes no value
};

const std::vector<OptionSpec>& option_specs() {
    // Built once, on the first call, as a function-local static. Lookup is linear and each name
    // appears once, so a name finds at most one spec.
    static const std::vector<OptionSpec> specs = {
        {"--link",
         [](Options& o, std::string_view v) {
             o.link = v;
             // The path is stored even when empty, but an empty path is rejected here.
             return !v.empty();
         }},
        {"--sent",
         [](Options& o, std::string_view v) {
             o.sent_copy = v;
             return !v.empty();
         }},
        {"--rate",
         [](Options& o, std::string_view v) {
             // The rate must be at least 0.01; the EM meters may go to 2000, and every other
             // device to 50.
             return set_double(o.rate, v, 0.01, em(o) || em38mk2(o) ? kMaxEmRate : kMaxGrad601Rate);
         }},
        {"--seed",
         [](Options& o, std::string_view v) {
             int s = 0;
             // The seed is assigned even when out of range, but the false return then fails the
             // whole parse.
             bool ok = set_int(s, v, 0, 1 << 30);
             o.seed = static_cast<unsigned>(s);
             return ok;
         }},
        {"--sensors", set_sensors},
        {"--range",
         [](Options& o, std::string_view v) {
             // Only the G823 has its own range; every other device writes the grad601 signal.
             return o.device == Device::G823 ? set_range(o.g823, v) : set_range(o.grad601, v);
         }},
        {"--jitter",
         [](Options& o, std::string_view v) {
             return set_double(o.device == Device::G823 ? o.g823.jitter : o.grad601.jitter, v, 0.0, 1e6);
         }},
        {"--signal", [](Options& o, std::string_view v) { return set_g823_int(o, o.g823.signal, v, 0, 9999); }},
        {"--invalid-every",
         [](Options& o, std::string_view v) {
             int n = 0;
             // Zero is allowed and means no sentence is flagged invalid.
             const bool ok = set_g823_int(o, n, v, 0, 1000000);
             o.g823.invalid_every = static_cast<unsigned>(n);
             return ok;
         }},
        {"--invalid-sensor",
         [](Options& o, std::string_view v) { return set_g823_int(o, o.g823.invalid_sensor, v, 1, 6); }},
        {"--cut-short",
         [](Options& o, std::string_view v) { return o.device == Device::G823 && set_fault(o.faults.cut_short, v); }},
        {"--lat", [](Options& o, std::string_view v) { return set_double(o.walk.start_latitude, v, -89.0, 89.0); }},
        {"--lon", [](Options& o, std::string_view v) { return set_double(o.walk.start_longitude, v, -180.0, 180.0); }},
        {"--heading", [](Options& o, std::string_view v) { return set_double(o.walk.heading, v, 0.0, 360.0); }},
        {"--speed", [](Options& o, std::string_view v) { return set_double(o.walk.speed, v, 0.0, 100.0); }},
        {"--easting", [](Options& o, std::string_view v) { return set_double(o.walk.start_easting, v, -1e8, 1e8); }},
        {"--northing", [](Options& o, std::string_view v) { return set_double(o.walk.start_northing, v, -1e8, 1e8); }},
        {"--quality", [](Options& o, std::string_view v) { return set_int(o.fix.quality, v, 0, 9); }},
        {"--satellites", [](Options& o, std::string_view v) { return set_int(o.fix.satellites, v, 0, 12); }},
        {"--sentences",
         [](Options& o, std::string_view v) {
             auto f = to_forms(v);
             if (f) o.forms = *f;
             return f.has_value();
         }},
        {"--talker",
         [](Options& o, std::string_view v) {
             o.talker = v;
             // The talker is stored first and rejected afterwards unless it is exactly two
             // upper-case letters.
             return v.size() == 2 && std::isupper(static_cast<unsigned char>(v[0])) &&
                    std::isupper(static_cast<unsigned char>(v[1]));
         }},
        {"--utc",
         [](Options& o, std::string_view v) {
             auto t = to_time_of_day(v);
             // The time of day is placed on a fixed date set here, in place of the clock's date.
             if (t) o.start_time = UtcTime{.seconds_of_day = *t, .day = 11, .month = 12, .year = 2026};
             return t.has_value();
         }},
        {"--bad-checksum", [](Options& o, std::string_view v) { return set_fault(o.faults.bad_checksum, v); }},
        {"--lower-case-checksum",
         [](Options& o, std::string_view v) { return set_fault(o.faults.lower_case_checksum, v); }},
        {"--long-sentence", [](Options& o, std::string_view v) { return set_fault(o.faults.long_sentence, v); }},
        {"--long-length",
         [](Options& o, std::string_view v) {
             int n = 0;
             // Lengths from 83 to 4000 are accepted.
             bool ok = set_int(n, v, 83, 4000);
             o.faults.long_length = static_cast<unsigned>(n);
             return ok;
         }},
        {"--noise", [](Options& o, std::string_view v) { return set_fault(o.faults.noise, v); }},
        {"--nul-byte", [](Options& o, std::string_view v) { return set_fault(o.faults.nul_byte, v); }},
        {"--answer", [](Options& o, std::string_view v) { return set_answer(o.triggered, v); }},
        {"--kinds", [](Options& o, std::string_view v) { return set_kinds(o.triggered, v); }},
        {"--gain", [](Options& o, std::string_view v) { return set_byte(o.triggered.gain, v); }},
        {"--marker-every",
         [](Options& o, std::string_view v) {
             int n = 0;
             // For the generic EM family only meters with a status byte accept markers. The count
             // goes to the EM meter, the EM38-MK2, or otherwise the triggered signal.
             bool ok = set_int(n, v, 0, 1000000) && (!em(o) || em_status_meter(o));
             (em(o) ? o.em.marker_every : em38mk2(o) ? o.em38mk2.marker_every : o.triggered.marker_every) =
                 static_cast<unsigned>(n);
             return ok;
         }},
        {"--reference",
         [](Options& o, std::string_view v) {
             int r = 0;
             // The reference is stored in the triggered signal whatever the device.
             if (!set_int(r, v, 1, 32767)) return false;
             o.triggered.reference = r;
             return true;
         }},
        {"--type",
         [](Options& o, std::string_view v) {
             // The EM38-MK2 takes 1..2 and the EM61-MK2 takes 0..3; the EM61 and all other devices
             // reject --type.
             if (em38mk2(o)) return set_int(o.em38mk2.type, v, 1, 2);
             return o.device == Device::Em61Mk2 && set_int(o.triggered.type, v, 0, 3);
         }},
        {"--sensor", set_sensor},
        {"--wrong-kind",
         [](Options& o, std::string_view v) {
             // Accepted for the triggered instruments, the generic EM meter and the EM38-MK2.
             return (triggered(o) || em(o) || em38mk2(o)) && set_fault(o.faults.wrong_kind, v);
         }},
        {"--broken-end",
         [](Options& o, std::string_view v) {
             // Accepted only for the triggered instruments and the EM38-MK2.
             return (triggered(o) || em38mk2(o)) && set_fault(o.faults.broken_end, v);
         }},
        {"--raw", set_em38mk2_raw},
        {"--orientation",
         [](Options& o, std::string_view v) {
             // Any value other than "h" stores 'V', but only "v" or "h" on an EM38-MK2 is
             // accepted.
             o.em38mk2.dipole = v == "h" ? 'H' : 'V';
             return em38mk2(o) && (v == "v" || v == "h");
         }},
        {"--horizontal-after",
         [](Options& o, std::string_view v) {
             double seconds = 0.0;
             if (!em38mk2(o) || !set_double(seconds, v, 0.0, 86400.0)) return false;
             o.em38mk2.horizontal_after = seconds;
             return true;
         }},
        {"--silent-after",
         [](Options& o, std::string_view v) {
             int n = 0;
             // The count is 1..1000000. Which option of the pair comes first does not matter, as
             // the pairing is checked after all options.
             const bool ok = can_fall_silent(o) && set_int(n, v, 1, 1000000);
             silent_after(o) = static_cast<unsigned>(n);
             return ok;
         }},
        {"--silent-for",
         [](Options& o, std::string_view v) {
             // The duration is stored through the same F3-or-triggered choice as silent_after.
             return can_fall_silent(o) && set_double(silent_for(o), v, 0.01, 86400.0);
         }},
        {"--probes", [](Options& o, std::string_view v) { return ferex(o) && set_int(o.ferex.probes, v, 1, 4); }},
        {"--early-end",
         [](Options& o, std::string_view v) { return ferex(o) && set_fault(o.ferex_faults.early_end, v); }},
        {"--no-start",
         [](Options& o, std::string_view v) { return ferex(o) && set_fault(o.ferex_faults.no_start, v); }},
        {"--long-frame",
         [](Options& o, std::string_view v) {
             // One option name serves two fields: the Ferex has its own fault set, while the F3
             // uses the shared one.
             if (ferex(o)) return set_fault(o.ferex_faults.long_frame, v);
             return o.device == Device::F3 && set_fault(o.faults.long_frame, v);
         }},
        {"--cut-frame",
         [](Options& o, std::string_view v) {
             if (ferex(o)) return set_fault(o.ferex_faults.cut_frame, v);
             // The F3 and the generic EM meter share faults.cut_frame; the Ferex has its own.
             return (o.device == Device::F3 || em(o)) && set_fault(o.faults.cut_frame, v);
         }},
        {"--model",
         [](Options& o, std::string_view v) {
             // The meter was already chosen by start_em from the first --model, so this setter
             // only requires the same model again. A second --model naming another meter fails
             // here.
             const auto signal = em_signal_of(v);
             return em(o) && signal && signal->model == o.em.model;
         }},
        {"--status", set_em_status},
        {"--dipole",
         [](Options& o, std::string_view v) {
             return set_em_part(o, em_status_meter(o), [&](EmStatusParts& p) {
                 // The dipole is a part every status meter has.
                 if (v != "v" && v != "h") return false;
                 p.dipole = v == "v" ? 'V' : 'H';
                 return true;
             });
         }},
        {"--divisor",
         [](Options& o, std::string_view v) {
             return set_em_part(o, em_status_meter(o) && o.em.model != EmModel::Em34, [&](EmStatusParts& p) {
                 // Only the literal texts "1" and "8" pass; the EM34 has no divisor.
                 return (v == "1" || v == "8") && set_int(p.divisor, v, 1, 8);
             });
         }},
        {"--range-code",
         [](Options& o, std::string_view v) {
             return set_em_part(o, em_status_meter(o), [&](EmStatusParts& p) {
                 // The range code is 0..3 for the EM38DD and EM38, and 0..7 for the other status
                 // meters.
                 return set_int(p.range_code, v, 0, em_with_component(o) ? 3 : 7);
             });
         }},
        {"--component",
         [](Options& o, std::string_view v) {
             return set_em_part(o, em_with_component(o), [&](EmStatusParts& p) {
                 if (v != "inphase" && v != "conductivity") return false;
                 p.component = v == "inphase" ? EmComponent::Inphase : EmComponent::Conductivity;
                 return true;
             });
         }},
        {"--spacing",
         [](Options& o, std::string_view v) {
             return set_em_part(o, em(o) && o.em.model == EmModel::Em34, [&](EmStatusParts& p) {
                 // Only the EM34, and only the exact texts "10", "20" and "40".
                 return (v == "10" || v == "20" || v == "40") && set_int(p.spacing, v, 10, 40);
             });
         }},
        {"--high-bit",
         [](Options& o, std::string_view v) { return em_status_meter(o) && set_fault(o.em.high_bit, v); }},
        {"--first", [](Options& o, std::string_view v) { return set_em_value(o, o.em.first, v); }},
        {"--second", [](Options& o, std::string_view v) { return set_em_value(o, o.em.second, v); }},
        {"--swing", [](Options& o, std::string_view v) { return em(o) && set_int(o.em.swing, v, 0, 9999); }},
        {"--swing-seconds",
         [](Options& o, std::string_view v) { return em(o) && set_double(o.em.swing_seconds, v, 0.1, 86400.0); }},
        {"--shape", set_em_shape},
        {"--short-frame",
         [](Options& o, std::string_view) {
             // The flag is set before the check; only the EM38 model accepts it.
             o.em.short_frame = true;
             return em(o) && o.em.model == EmModel::Em38;
         },
         true},
    };
    return specs;
}

// A failure carries its message and never asks for help.
ParsedOptions fail(std::string message) { return {std::nullopt, std::move(message), false}; }

}  // namespace

ParsedOptions parse_options(std::span<const std::string_view> args) {
    // Help is honoured as the first argument, or later wherever an option name is expected.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return {std::nullopt, "", true};
    if (args.empty()) return fail("no device given");
    Options o;
    if (args[0] == "grad601") {
        o.device = Device::Grad601;
        // Each device sets its default rate here. NMEA keeps the rate Options starts with, and em
        // leaves 0 for the end.
        o.rate = 10.0;
    } else if (args[0] == "g823") {
        o.device = Device::G823;
        o.rate = 10.0;
    } else if (args[0] == "nmea") {
        o.device = Device::Nmea;
    } else if (args[0] == "em61mk2" || args[0] == "em61") {
        o.device = args[0] == "em61" ? Device::Em61 : Device::Em61Mk2;
        o.triggered.model = args[0] == "em61" ? TriggeredSignal::Model::Em61 : TriggeredSignal::Model::Em61Mk2;
        o.rate = 14.0;
    } else if (args[0] == "f3") {
        o.device = Device::F3;
        o.rate = kF3Rate;
    } else if (args[0] == "ferex") {
        o.device = Device::Ferex;
        o.rate = 20.0;
    } else if (args[0] == "em38mk2") {
        o.device = Device::Em38Mk2;
        o.rate = em38mk2_frame_rate();
    } else if (args[0] == "em") {
        if (auto error = start_em(o, args)) return fail(*error);
    } else {
        return fail("unknown device '" + std::string(args[0]) + "'");
    }
    // Names and values are taken in pairs. A flag option steps back by one so that the next pass
    // starts at the argument after it.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        // Here --help is honoured even after earlier options; in a value position it is taken as a
        // value.
        if (args[i] == "--help" || args[i] == "-h") return {std::nullopt, "", true};
        const OptionSpec* desc = nullptr;
        for (const OptionSpec& s : option_specs()) {
            if (s.name == args[i]) desc = &s;
        }
        if (desc == nullptr) return fail("unknown option '" + std::string(args[i]) + "'");
        if (desc->flag) {
            // Flags cannot be given a value, and the empty text is passed in their place.
            if (!desc->set(o, "")) return fail(std::string(args[i]) + " does not apply to this device");
            --i;  // no value follows
            continue;
        }
        if (i + 1 >= args.size()) return fail("option " + std::string(args[i]) + " needs a value");
        if (!desc->set(o, args[i + 1])) {
            return fail("bad value '" + std::string(args[i + 1]) + "' for " + std::string(args[i]));
        }
    }
    if (o.link.empty()) return fail("--link PATH is required");
    // The --rate setter allowed up to 50, so the NMEA receiver's lower limit is enforced here.
    if (o.device == Device::Nmea && o.rate > kMaxNmeaRate) return fail("an NMEA receiver sends at most 10 Hz");
    // Both must be set or neither. For the F3 this checks the f3 fields, and for every other
    // device the triggered ones.
    if ((silent_after(o) == 0) != (silent_for(o) == 0.0)) {
        return fail("--silent-after N and --silent-for S go together");
    }
    // A status byte given whole and any part accepted through set_em_part exclude each other.
    if (em(o) && o.em.status && o.em.parts.given)
        return fail("--status and the parts of a status byte exclude each other");
    // A rate still at zero means no --rate was given, so the meter's own frame rate is used.
    if (em(o) && o.rate == 0.0) o.rate = em_frame_rate(o.em);
    return {o, "", false};
}

std::string usage() {
    // The defaults and ranges listed here are the ones the setters above enforce.
    return "usage: zel-devsim DEVICE --link PATH [options]\n"
           "Plays a device on a pseudo-terminal whose slave is linked at PATH; ends on SIGINT or SIGTERM.\n"
           "\n"
           "devices:\n"
           "  grad601   $PBAR sentences\n"
           "    --sensors 1|2          (2)       --rate HZ up to 50      (10)\n"
           "    --range MIN:MAX        (-100:100) --jitter AMPLITUDE     (2)\n"
           "  g823      sentences of one 16-character block per sensor: flag, value, signal number\n"
           "    --sensors 1..6         (2)       --rate HZ up to 50      (10)\n"
           "    --range MIN:MAX        (47000:49000) --jitter AMPLITUDE  (2)\n"
           "    --signal 0..9999       (800)     --invalid-every N sentences, sensor --invalid-sensor K (1)\n"
           "    --cut-short            a fault: the sentence ends before its last block is whole\n"
           "    --silent-after N --silent-for S  as for em61mk2, counted in sentences\n"
           "  nmea      a receiver walking a straight line\n"
           "    --lat DEG (48.1173)  --lon DEG (11.5167)  --heading DEG (45)  --speed M/S (1)\n"
           "    --rate HZ up to 10 (1)  --quality Q (1)  --satellites N (8)  --talker XX (GP)\n"
           "    --utc HH:MM:SS (the clock)  --easting M  --northing M (grid of the start point)\n"
           "    --sentences LIST       comma list of gga gsa gll pos ggk llk llq rts-gga rts-block\n"
           "                           (gga,gsa)\n"
           "  em61mk2   binary frames: one per trigger \"A\" after \"OK\"; a stream after \"OV\" or in Wheel mode\n"
           "    --answer ok|ov|none    (ok)      --rate HZ of the stream up to 50 (14)\n"
           "    --kinds LIST of T D E F (T)      --gain BYTE (0)   --marker-every N frames (0: none)\n"
           "    --type 0..3            Standard, High Power, Standard NCC, High Power NCC (0)\n"
           "    --sensor 0..2          sensor size 1x0.5 m, 1x1 m, 0.5x0.5 m (0)\n"
           "                           type and sensor change nothing sent but the nominal reference\n"
           "    --reference N          transmitter reference (the nominal one: 1800 for E and F frames,\n"
           "                           for High Power 1840, 2230 or 3729 by sensor size, else 3000)\n"
           "  em61      text frames, the same handshake and modes; --gain BYTE is the range code (0)\n"
           "    --answer  --rate  --marker-every  as for em61mk2\n"
           "    --sensor 0..3          accepted for scripts; the frames are the same for each (0)\n"
           "  f3        MineLab F3 binary frames: 0x03 and two 16-bit values; values with 0x03 and 0x00 bytes\n"
           "    --rate HZ up to 50     (20)\n"
           "    --long-frame  --cut-frame  faults as below: a fifth data byte; a frame cut after 2 bytes\n"
           "  ferex     4-byte binary frames, probes reporting in turn 1, 2, ...; values with 0x00 bytes\n"
           "            and negative ones (counts above 78125)\n"
           "    --probes 1..4          (4)       --rate FRAMES/S up to 50 (20)\n"
           "    --early-end  --no-start  --long-frame  --cut-frame   faults on a frame: its end byte\n"
           "                           third, bit 7 of its start byte clear, a byte too many, two bytes only\n"
           "  em        an EM family meter: \"T\", a status byte and \"%+05d\" values, ended by CR, every 91 ms\n"
           "    --model em31|em38b|em38dd|em38|em34|ice31   (required)\n"
           "            ice31: \"T\", a 3-digit value, a blank, a 3-digit value, 4 blanks, CR\n"
           "    --short-frame          em38: the older 7-character frame (one value) every 72 ms\n"
           "    --rate HZ up to 2000   (the meter's own)\n"
           "    --status BYTE          sent as given, e.g. 0x26; or built from its parts:\n"
           "    --dipole v|h           (v)       the em34's coil orientation\n"
           "    --range-code 0..7      em38dd, em38 0..3 (em31, em34 4; the others 0)\n"
           "    --divisor 1|8          range divisor, not em34 (1)\n"
           "    --component inphase|conductivity   em38dd, em38 (conductivity)\n"
           "    --spacing 10|20|40     em34: coil spacing in m (20)\n"
           "    --marker-every N frames with status bit 64 (0: none)\n"
           "    --high-bit RULE        status bit 128 on frames (every=N or p=P, as the faults below)\n"
           "    --first N --second N   values as sent, -9999..9999, ice31 0..999 (-1200, -400; ice31 250, 120)\n"
           "    --shape fixed|ramp|sine (sine)   --swing N (400; ice31 100)   --swing-seconds S (20)\n"
           "    --wrong-kind  --cut-frame  faults as below: \"X\" in place of \"T\"; the last value missing\n"
           "  em38mk2   binary frames every 47 ms: \"T\", a status byte, six raw values of 2 bytes, most significant\n"
           "            first (conductivity 0.5, inphase 0.5, conductivity 1.0, inphase 1.0, two auxiliary values),\n"
           "            then 0xFF 0xFF. Raw 0x8000 is 0, a raw unit 0.0390625 mS/m before the logger's factors;\n"
           "            status 6 vertical, 2 horizontal, 5 and 1 marked; data bytes 0x00, 0x0A, 0x0D, 0xFF at times\n"
           "    --type 1|2             accepted for scripts; type 1's 0.5 values are sent all the same (2)\n"
           "    --rate HZ up to 2000   (the meter's own)\n"
           "    --raw LIST             six raw values sent in every frame, e.g. 0x8100,0x8000,0x8100,0x8100,0,0\n"
           "                           (a slow sine round readings that suit the orientation)\n"
           "    --orientation v|h      (v)       --horizontal-after S   vertical, then horizontal after S seconds\n"
           "    --marker-every N frames with a marked status (0: none)\n"
           "    --wrong-kind  --broken-end  faults as below: \"X\" in place of \"T\"; 0xFF 0x00 as the end\n"
           "  em61mk2, em61, f3, g823, ferex, em and em38mk2 going quiet, e.g. to try a watchdog:\n"
           "    --silent-after N --silent-for S  after the N-th frame, S seconds without a byte out (and\n"
           "                           deaf to triggers and handshakes); then as before (once)\n"
           "faults, each as p=PROBABILITY or every=N sentences (frames for em61mk2, em61, f3, ferex, em, em38mk2):\n"
           "    --bad-checksum  --lower-case-checksum  --long-sentence  --nul-byte   (grad601, nmea)\n"
           "    --long-sentence        g823 too: a sentence longer than the logger's buffer before this one\n"
           "    --long-length N        characters of an over-long sentence (240)\n"
           "    --noise                1 to 16 random bytes before the sentence or frame (all devices;\n"
           "                           em: no carriage return among them; em38mk2: no \"T\", \"t\" or 0xFF)\n"
           "    --wrong-kind           em61mk2, em61: an \"X\" frame in place of the frame due\n"
           "    --broken-end           em61mk2, em61: the frame ends 0x7F 0x00, or LF in place of CR\n"
           "common:\n"
           "    --seed N               random seed (1)\n"
           "    --sent FILE            a copy of every byte sent, appended to FILE (a test compares)\n";
}

}  // namespace zel::devsim
