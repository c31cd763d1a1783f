#pragma once

// What the benchmarks play: the simulator's own sentences, GRAD601 readings numbered so that
// the data file can be checked reading by reading.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/devsim/emitter.h"

namespace zel::bench {

// The nominal load: a GRAD601's own pace and a receiver sending GGA and GSA ten times a second.
// The logger's share and the floor it is compared with play the same.
constexpr double kNominalReadingsPerSecond = 13.0;
constexpr double kNominalFixesPerSecond = 10.0;

// The simulator's two-sensor "$PBAR" sentence with emission n's number as a last field, which
// the reading ignores and the data file keeps.
class NumberedGrad601 {
public:
    explicit NumberedGrad601(double rate) : m_emitter(options(rate), devsim::UtcTime{}) {}

    std::string operator()(std::uint64_t n) {
        std::string sentence = m_emitter.emission(n);
        sentence.insert(sentence.size() - 2, "," + std::to_string(n));  // before CR LF
        return sentence;
    }

private:
    static devsim::Options options(double rate) {
        devsim::Options o;
        o.device = devsim::Device::Grad601;
        o.rate = rate;
        o.grad601.sensors = 2;
        return o;
    }
    devsim::Emitter m_emitter;
};

// A receiver walking at a steady pace: its sentences (GGA and GSA unless told) at each emission,
// the fixes `1 / rate` seconds apart in their own time.
class WalkingReceiver {
public:
    explicit WalkingReceiver(double rate, std::vector<devsim::NmeaForm> forms = {devsim::NmeaForm::Gga,
                                                                                devsim::NmeaForm::Gsa})
        : m_emitter(options(rate, std::move(forms)), devsim::UtcTime{36000.0}) {}

    std::string operator()(std::uint64_t n) { return m_emitter.emission(n); }

private:
    static devsim::Options options(double rate, std::vector<devsim::NmeaForm> forms) {
        devsim::Options o;
        o.device = devsim::Device::Nmea;
        o.rate = rate;
        o.forms = std::move(forms);
        return o;
    }
    devsim::Emitter m_emitter;
};

}  // namespace zel::bench
