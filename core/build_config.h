#pragma once

// The instrument a build serves and its build switches. Each executable fixes one constant
// BuildConfig in its main; nothing at run time changes it. Tests build whatever they need.

namespace zel {

// The signed instrument type of a build, -5 to 7.
enum class InstrumentType : int {
    Ferex = -5,
    Grad601 = -4,
    G823 = -3,
    Em61 = -2,
    Em61Mk2 = -1,
    Em31 = 0,
    Em38B = 1,
    Em38Dd = 2,
    Em38 = 3,
    Em34_3 = 4,
    Type5 = 5,  // a type without a model name
    Ice31 = 6,
    Em38Mk2 = 7,
};

constexpr int type_number(InstrumentType t) { return static_cast<int>(t); }

struct GpsSimulation {
    bool satellites = false;  // the satellite count always reads as 7
    bool walk = false;        // fixes are moved along a simulated walk
};

struct BuildConfig {
    InstrumentType type = InstrumentType::Grad601;
    bool em61_f3 = false;           // type -1: the EM61/F3 build
    int em61mk2_variant = 0;        // type -1: 0 to 3; 3 is the "BLU" variant
    bool grad601_simulation = false;  // type -4: the simulator thread replaces the reader
    bool alt_em38_reader = false;     // type 3: the alternative EM38 reader
    GpsSimulation gps_simulation{};

    constexpr bool below_zero() const { return type_number(type) < 0; }
    constexpr bool is_blu() const { return type == InstrumentType::Em61Mk2 && em61mk2_variant == 3; }
    constexpr bool any_simulation() const {
        return grad601_simulation || alt_em38_reader || gps_simulation.satellites || gps_simulation.walk;
    }
};

inline constexpr BuildConfig kGrad601Build{};
inline constexpr BuildConfig kGrad601SimBuild{.grad601_simulation = true};
// A GRAD601 logger whose GPS fixes walk survey lines by themselves: the map and the data file
// can be shown with a receiver lying on a table.
inline constexpr BuildConfig kGrad601WalkSimBuild{.gps_simulation = {.walk = true}};

inline constexpr BuildConfig kEm61Mk2Build{.type = InstrumentType::Em61Mk2};
inline constexpr BuildConfig kEm61Mk2V1Build{.type = InstrumentType::Em61Mk2, .em61mk2_variant = 1};
inline constexpr BuildConfig kEm61Mk2V2Build{.type = InstrumentType::Em61Mk2, .em61mk2_variant = 2};
// The BLU variant: three channels, its own settings file and the "ChD Factor".
inline constexpr BuildConfig kEm61Mk2BluBuild{.type = InstrumentType::Em61Mk2, .em61mk2_variant = 3};
inline constexpr BuildConfig kEm61Build{.type = InstrumentType::Em61};
// The EM61/F3 build: an EM61-MK2 logger whose type setting can also choose the MineLab F3.
inline constexpr BuildConfig kEm61F3Build{.type = InstrumentType::Em61Mk2, .em61_f3 = true};
inline constexpr BuildConfig kG823Build{.type = InstrumentType::G823};
inline constexpr BuildConfig kFerexBuild{.type = InstrumentType::Ferex};
inline constexpr BuildConfig kEm31Build{.type = InstrumentType::Em31};
inline constexpr BuildConfig kEm38BBuild{.type = InstrumentType::Em38B};
inline constexpr BuildConfig kEm38DdBuild{.type = InstrumentType::Em38Dd};
inline constexpr BuildConfig kEm38Build{.type = InstrumentType::Em38};
// An EM38 read by the reader that posts its frames rather than waiting for each to be handled.
inline constexpr BuildConfig kEm38AltBuild{.type = InstrumentType::Em38, .alt_em38_reader = true};
inline constexpr BuildConfig kEm34Build{.type = InstrumentType::Em34_3};
inline constexpr BuildConfig kIce31Build{.type = InstrumentType::Ice31};
inline constexpr BuildConfig kEm38Mk2Build{.type = InstrumentType::Em38Mk2};

}  // namespace zel
