/*
 * Opens every setup dialog that each listed build names, on three screen sizes in both
 * orientations, presses OK from a timer hook once the dialog is up, and checks that the dialog
 * lies wholly on the screen and that the settings file it leaves loads back. Texts clipped inside
 * their controls are gathered per template and control, each with the first screen it was seen on.
 * That set is then compared both ways with the known-cuts table, so a newly clipped text and a
 * text that is no longer clipped both fail.
 */
#include "instruments/setup_dialogs/setup_templates.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/app_state.h"
#include "core/catalogue/dialog_templates.h"
#include "display/layout/logging_layout.h"
#include "instruments/setup_dialogs/setup_dialogs.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "platform/files/device_files.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/instruments/setup_dialogs/known_dialog_cuts.h"
#include "tests/support/clipped_texts.h"
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace platform;

// Each build runs through every screen size and every dialog kind. The EM61-MK2 appears three
// times: plain, with `em61_f3`, and as variant 3, because its templates can differ by variant.
const BuildConfig kBuilds[] = {
    {InstrumentType::Ferex},  kGrad601Build,           {InstrumentType::G823},
    {InstrumentType::Em61},   {InstrumentType::Em61Mk2}, {.type = InstrumentType::Em61Mk2, .em61_f3 = true},
    {.type = InstrumentType::Em61Mk2, .em61mk2_variant = 3},
    {InstrumentType::Em31},   {InstrumentType::Em38B},   {InstrumentType::Em38Dd},
    {InstrumentType::Em38},   {InstrumentType::Em34_3},  {InstrumentType::Type5},
    {InstrumentType::Ice31},  {InstrumentType::Em38Mk2},
};

// A screen of one size with a full-screen owner window and the system font the program takes there.
struct SmallScreen {
    // Members are built in declaration order, so `clock` and `ui` exist before the initialiser
    // list builds `display`. The screen takes the system font that `measure_screen` picks for this
    // size, and `host` is a visible window covering the whole screen that logs into `log`.
    explicit SmallScreen(Size size) : display(size) {
        std::string error;
        fonts = FontLibrary::open(error);
        EXPECT_TRUE(fonts) << error;
        screen = std::make_unique<Screen>(ui, display, *fonts, system_font(measure_screen(size)));
        host = ui.create({&testing::kHostClass, "host", {}, Rect::from_size({0, 0}, size), WindowStyle::Visible, 0,
                          UserData::borrowed(log)});
    }
    ManualClock clock;
    WindowSystem ui{clock};
    HeadlessDisplay display;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<Screen> screen;
    testing::HostLog log;
    Window host;
};

// Every template a build names opens on its screen whole with every label, button and list entry
// inside its control, on every screen class in both orientations, and its OK leaves a settings
// file that loads back.
TEST(SetupTemplates, EveryBuildsDialogsFitTheirScreenAndSaveALoadableFile) {
    // `try_emplace` keeps the first screen a cut was seen on. Later sizes that clip the same text
    // leave the entry alone, so each cut is reported once.
    std::map<std::string, std::string> cuts;  // template, control and text; the first screen and the widths
    for (Size size : {Size{240, 320}, Size{320, 240}, Size{480, 640}, Size{640, 480}, Size{480, 800}, Size{800, 480}}) {
        SmallScreen s(size);
        for (const BuildConfig& build : kBuilds) {
            for (SetupDialog which : {SetupDialog::Survey, SetupDialog::System, SetupDialog::Logger}) {
                SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << " type "
                                                  << type_number(build.type) << " variant " << build.em61mk2_variant
                                                  << (build.em61_f3 ? " F3" : "") << " dialog "
                                                  << static_cast<int>(which));
                // Each dialog gets a fresh temporary root, so the file checked after OK is the one
                // this dialog wrote, not one left by an earlier case.
                TempDir root;
                DeviceFiles files(root.path());
                AppState app(build, s.clock);
                app.screen = measure_screen(size);
                app.display.layout = logging_layout(app.screen);
                app.settings_file.emplace(build, files, StorageLocation::Root);

                std::optional<std::string_view> name =
                    which == SetupDialog::Survey ? survey_setup_template(build, app.screen.orientation)
                    : which == SetupDialog::System ? system_setup_template(build, app.screen.orientation)
                                                   : logger_setup_template(build, app.screen.orientation);
                if (!name) continue;  // the build has no such dialog
                // A template name without a template to match would open nothing, so the case
                // stops here and does not wait on a dialog that never shows.
                ASSERT_NE(setup_dialog_template(which, app), nullptr) << *name;

                Rect shown;
                std::vector<std::string> clipped;
                Rect screen_rect = Rect::from_size({0, 0}, size);
                // The hook fires on every tick of timer 1. `armed` lets only the first tick act:
                // it kills the timer, records the dialog's rectangle and clipped texts, and then
                // presses OK.
                bool armed = true;
                testing::TimerHook hook{[&](Window w) {
                    if (!armed) return;
                    armed = false;
                    w.kill_timer(1);
                    Window dialog = s.ui.find("Dialog");
                    shown = dialog.screen_rect();
                    clipped = clipped_texts(dialog, *s.screen->ui_font());
                    // Enter goes to the dialog's default button, so `run_setup_dialog` ends
                    // through OK and the settings file is written.
                    dialog.send(msg::key_down, key::enter);
                }};
                Window timer =
                    s.ui.create({&testing::kHookClass, "", {}, {}, WindowStyle::None, 0, UserData::borrowed(hook)});
                // The clock is moved on by the timer's full period before the dialog runs, so the
                // timer is already due the first time the dialog's loop looks at it.
                timer.set_timer(1, 10);
                s.clock.advance(10);
                std::optional<int> result = run_setup_dialog(which, s.host, app);
                timer.destroy();
                ASSERT_TRUE(result.has_value());
                // `armed` still being true would mean the hook never ran inside the dialog, so
                // nothing was measured.
                EXPECT_FALSE(armed);
                EXPECT_FALSE(shown.empty());
                // The intersection equals `shown` only when every edge of the dialog lies inside
                // the screen.
                EXPECT_EQ(shown.intersected(screen_rect), shown) << "dialog outside the screen";
                for (const std::string& text : clipped) {
                    // The text is split at its last colon. For a text such as "T:ab:12/10", the
                    // key gets "T:ab" and the value gets ":12/10" after the screen size.
                    const std::size_t widths = text.rfind(':');
                    cuts.try_emplace(std::string(*name) + " " + text.substr(0, widths),
                                     std::to_string(size.width) + "x" + std::to_string(size.height) +
                                         text.substr(widths));
                }
                Settings loaded = default_settings(build);
                if (app.settings_file->path().empty()) continue;  // types 4 to 6 keep settings in memory
                // This runs only after OK, and the load starts from the build's defaults, so any
                // field the file cannot supply would show up as a failed outcome.
                EXPECT_EQ(app.settings_file->load(loaded), LoadOutcome::Loaded);
            }
        }
    }
    std::set<std::string> known;
    for (const KnownDialogCuts& dialog : kKnownDialogCuts) {
        for (std::string_view cut : dialog.cuts) known.insert(std::string(dialog.dialog) + " " + std::string(cut));
    }
    // The check runs both ways. The first loop catches new clipping, and the second catches table
    // entries that no longer clip on any screen or build.
    for (const auto& [cut, where] : cuts) EXPECT_TRUE(known.contains(cut)) << "cut: " << cut << " (" << where << ")";
    for (const std::string& cut : known) EXPECT_TRUE(cuts.contains(cut)) << "no longer cut: " << cut;
}

}  // namespace
}  // namespace zel::test
