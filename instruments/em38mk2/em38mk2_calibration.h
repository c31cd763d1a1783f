#pragma once

// The EM38-MK2's two-orientation calibration, frame by frame: 2 s of vertical frames, a prompt
// to rotate, up to 60 s waiting for a horizontal frame, 1 s of preparing, 2 s of horizontal
// frames, then 3 s showing the outcome. Pure: the handler carries out what each step asks.

#include <optional>
#include <string_view>

#include "core/catalogue/screen_kind.h"
#include "core/run/em38mk2_state.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "platform/clock/clock.h"

namespace zel {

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

// A view over the calibration's state, which the program keeps between frames.
class Em38Mk2Calibration {
public:
    explicit Em38Mk2Calibration(CalibrationData& data) : m(data) {}

    // The command's Yes: the vertical phase starts now (the factors were zeroed by the command).
    void start(platform::Tick now);
    CalibrationState state() const { return m.state; }
    bool active() const { return m.state != CalibrationState::Idle; }

    // One frame decoded with the factors at 0; on completion `factors` receives the new ones.
    CalibrationStep on_frame(const Em38Mk2Decoded& frame, platform::Tick now, Orientation orientation,
                             Em38Mk2Factors& factors);

private:
    CalibrationStep vertical(const Em38Mk2Decoded& frame, platform::Tick elapsed, Orientation orientation,
                             Em38Mk2Factors& factors);
    CalibrationStep waiting(const Em38Mk2Decoded& frame, platform::Tick elapsed);
    CalibrationStep preparing(platform::Tick elapsed);
    CalibrationStep horizontal(const Em38Mk2Decoded& frame, platform::Tick elapsed, Em38Mk2Factors& factors);
    CalibrationStep completed(platform::Tick elapsed);
    CalibrationStep failed(std::string_view message, platform::Tick elapsed);
    void enter(CalibrationState state);
    CalibrationStep end(bool restore_saved);

    CalibrationData& m;
};

}  // namespace zel
