// "Calibrate EM38-M&K2" and "Rem&ove Calibration": the EM38-MK2's calibration started and taken
// back, and what the program hands to the calibration and takes back when it ends.
#include "app/app_state.h"
#include "app/commands/dialog_frame.h"
#include "app/commands/logging_commands.h"
#include "gps/nmea/nmea_reader.h"
#include "instruments/em38mk2/em38mk2_calibration.h"
#include "instruments/em38mk2/em38mk2_reading.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/dialogs/message_box.h"

namespace zel {

namespace {

constexpr const char* kCalibrateText =
    "Place  EM38-MK2  on  Monopod\r\nin  Vertical  Dipole  Mode\r\nand  press  YES  when  ready";
constexpr const char* kCalibrateCaption = "CALIBRATION";
constexpr const char* kRemoveText = "Are you sure you want to\r\ndelete Calibration factors ?\r\npress  YES  or  NO";
constexpr const char* kRemoveCaption = "Delete Calibration";
constexpr platform::Tick kGpsSettleMs = 5;

bool gps_reading(const AppState& app) {
    return app.settings.gps_enabled == 1 && app.control.gps_reader && app.ports.is_open(PortRole::Gps);
}

}  // namespace

void calibrate_em38mk2_command(AppState& app) {
    if (app.build.type != InstrumentType::Em38Mk2) return finish_dialog(app);
    Em38Mk2State& mk2 = app.em38mk2;
    mk2.saved_factors = app.settings.em38mk2_calibration;
    app.settings.em38mk2_calibration = {};
    const int answer = platform::message_box(app.display.view.logging, kCalibrateText, kCalibrateCaption,
                                             platform::MessageButtons::YesNo, platform::MessageIcon::Information);
    if (answer != platform::kIdYes) {
        app.settings.em38mk2_calibration = mk2.saved_factors;
        finish_dialog(app);
        return;
    }
    if (gps_reading(app)) {
        app.control.gps_reader->suspend(app.ports.port(PortRole::Gps));
        app.clock.wait(kGpsSettleMs);
    }
    // The status line clears its speed fields while the bar is off.
    app.display.view.drawing.speed_bar_on = false;
    app.display.view.speed_bar.hide();
    // The calibration counts frames for 2 s and needs 30: at the meter's 47 ms that holds only
    // without decimation, so it is given every frame and the factor comes back at its end.
    mk2.decimation_before_calibration = app.run.decimation_factor.load();
    app.run.decimation_factor.store(1);
    app.run.decimation_counter.store(0);
    Em38Mk2Calibration(mk2.calibration).start(app.clock.tick());
    finish_dialog(app);
}

void remove_calibration_command(AppState& app) {
    if (app.build.type != InstrumentType::Em38Mk2) return finish_dialog(app);
    const int answer = platform::message_box(app.display.view.logging, kRemoveText, kRemoveCaption,
                                             platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation);
    if (answer == platform::kIdYes) {
        app.em38mk2.previous_factors = app.settings.em38mk2_calibration;
        app.settings.em38mk2_calibration = {};
        save_settings(app);
        write_em38mk2_calibration_records(app);
    }
    finish_dialog(app);
}

void end_em38mk2_calibration(AppState& app) {
    app.display.view.drawing.speed_bar_on = true;
    app.display.view.speed_bar.show();
    app.run.decimation_factor.store(app.em38mk2.decimation_before_calibration);
    app.run.decimation_counter.store(0);
    if (gps_reading(app)) {
        app.ports.port(PortRole::Gps).purge();
        app.clock.wait(kGpsSettleMs);
        app.control.gps_reader->resume();
    }
    app.display.view.logging.update();
    app.display.view.logging.invalidate();
}

}  // namespace zel
