#pragma once

// What the EM38-MK2's handling keeps between frames, on the window thread: the factors in force
// before the last calibration or removal (written beside the new ones), the copy the calibrate
// command puts back when a calibration fails, the decimation it lifted for the calibration, and
// the readings shown since the last output line outside Logging. The marker status, written by
// the external-marker thread (or the reader) and read by the reader, lives in `RunObjects`.

#include <array>
#include <cstdint>

#include "platform/clock/clock.h"

namespace zel {

enum class CalibrationState {
    Idle,
    Vertical,
    Waiting,
    Preparing,
    Horizontal,
    Completed,
    VerticalFailed,
    HorizontalFailed,
    NotDetected,
};

// Single-precision sums of one orientation's frames, as the means are taken from them.
struct CalibrationSums {
    int count = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// Where the calibration stands between frames.
struct CalibrationData {
    CalibrationState state = CalibrationState::Idle;
    platform::Tick frame_tick = 0;  // the frame being handled: a step entered now starts at its tick
    platform::Tick step_start = 0;
    CalibrationSums vertical;
    CalibrationSums horizontal;
};

struct Em38Mk2State {
    CalibrationData calibration;
    std::array<float, 6> previous_factors{};  // c0..c5, 0 at program start
    std::array<float, 6> saved_factors{};
    std::int32_t decimation_before_calibration = 1;
    int output_counter = 0;
    // Manual sampling: bytes 0 and 1 of the sample's first frame and the totals of its raw values.
    std::array<std::uint8_t, 2> first_bytes{};
    std::array<std::int64_t, 6> raw_totals{};
    std::array<float, 4> value_sums{};  // A, B, C, D

    void reset_for_run() {
        output_counter = 0;
        first_bytes = {};
        raw_totals = {};
        value_sums = {};
    }
};

}  // namespace zel
