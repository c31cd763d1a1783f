#pragma once

// The EM38-MK2's two-orientation calibration, frame by frame: 2 s of vertical frames, a prompt
// to rotate, up to 60 s waiting for a horizontal frame, 1 s of preparing, 2 s of horizontal
// frames, then 3 s showing the outcome. Pure: the handler carries out what each step asks.

#include <optional>
#include <string_view>

#include "core/catalogue/screen_kind.h"
#include "instruments/em38mk2/em38mk2_frame.h"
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

// What one frame's step asks of the handler.
struct CalibrationStep {
    std::optional<std::string_view> message;  // drawn centred in the message field
    bool show_values = false;                 // the dipole letter and the uncorrected values
    int beeps = 0;                            // message beeps of `beep_sound`
    unsigned beep_sound = 0;
    bool completed = false;      // the new factors are in: save them and write the calibration records
    bool restore_saved = false;  // the calibration failed: the factors in force before come back
    bool ended = false;          // back to idle: speed bar, GPS reader, repaint
};

class Em38Mk2Calibration {
public:
    // The command's Yes: the vertical phase starts now (the factors were zeroed by the command).
    void start(platform::Tick now);
    CalibrationState state() const { return m_state; }
    bool active() const { return m_state != CalibrationState::Idle; }

    // One frame decoded with the factors at 0; on completion `factors` receives the new ones.
    CalibrationStep on_frame(const Em38Mk2Decoded& frame, platform::Tick now, Orientation orientation,
                             Em38Mk2Factors& factors);

private:
    // Single-precision sums of one orientation's frames, as the means are taken from them.
    struct Sums {
        int count = 0;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        float d = 0.0f;

        void add(const Em38Mk2Decoded& frame);
    };

    CalibrationStep vertical(const Em38Mk2Decoded& frame, platform::Tick elapsed, Orientation orientation,
                             Em38Mk2Factors& factors);
    CalibrationStep waiting(const Em38Mk2Decoded& frame, platform::Tick elapsed);
    CalibrationStep preparing(platform::Tick elapsed);
    CalibrationStep horizontal(const Em38Mk2Decoded& frame, platform::Tick elapsed, Em38Mk2Factors& factors);
    CalibrationStep completed(platform::Tick elapsed);
    CalibrationStep failed(std::string_view message, platform::Tick elapsed);
    void enter(CalibrationState state);
    CalibrationStep end(bool restore_saved);

    CalibrationState m_state = CalibrationState::Idle;
    platform::Tick m_frame_tick = 0;  // the frame being handled: a step entered now starts at its tick
    platform::Tick m_step_start = 0;
    Sums m_vertical;
    Sums m_horizontal;
};

}  // namespace zel
