#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devsim/em38mk2_frame.h"
#include "tools/devsim/em_frame.h"
#include "tools/devsim/f3_frame.h"
#include "tools/devsim/faults.h"
#include "tools/devsim/g823_sentence.h"
#include "tools/devsim/ferex_frame.h"
#include "tools/devsim/grad601_sentence.h"
#include "tools/devsim/nmea_sentence.h"
#include "tools/devsim/triggered_instrument.h"
#include "tools/devsim/walk.h"

namespace zel::devsim {

enum class Device { Grad601, Nmea, Em61Mk2, Em61, G823, F3, Ferex, Em, Em38Mk2 };

enum class NmeaForm { Gga, Gsa, Gll, Pos, Ggk, Llk, Llq, TotalStationGga, TotalStationBlock };

struct Options {
    Device device = Device::Nmea;
    std::string link;
    std::string sent_copy;  // every byte the device sends is appended here too; empty: nowhere
    double rate = 1.0;  // emissions per second
    unsigned seed = 1;
    Grad601Signal grad601;
    G823Signal g823;
    TriggeredSignal triggered;  // EM61-MK2 and EM61
    F3Signal f3;
    Walk walk;
    FixInfo fix;
    std::string talker = "GP";
    std::vector<NmeaForm> forms = {NmeaForm::Gga, NmeaForm::Gsa};
    std::optional<UtcTime> start_time;  // the clock's time when not given
    Faults faults;
    FerexSignal ferex;
    FerexFaults ferex_faults;
    EmSignal em;  // the EM family's meters
    Em38Mk2Signal em38mk2;
};

struct ParsedOptions {
    std::optional<Options> options;  // absent on an error or for --help
    std::string error;
    bool help = false;
};

// The arguments after the program name.
ParsedOptions parse_options(std::span<const std::string_view> args);
std::string usage();

}  // namespace zel::devsim
