#include "instruments/setup_dialogs/setup_templates.h"

#include <gtest/gtest.h>

#include <memory>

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
#include "tests/support/temp_dir.h"

namespace zel::test {
namespace {

using namespace platform;

const BuildConfig kBuilds[] = {
    {InstrumentType::Ferex},  kGrad601Build,           {InstrumentType::G823},
    {InstrumentType::Em61},   {InstrumentType::Em61Mk2}, {.type = InstrumentType::Em61Mk2, .em61_f3 = true},
    {.type = InstrumentType::Em61Mk2, .em61mk2_variant = 3},
    {InstrumentType::Em31},   {InstrumentType::Em38B},   {InstrumentType::Em38Dd},
    {InstrumentType::Em38},   {InstrumentType::Em34_3},  {InstrumentType::Type5},
    {InstrumentType::Ice31},  {InstrumentType::Em38Mk2},
};

// A quarter-VGA screen of one orientation with a full-screen owner window.
struct SmallScreen {
    explicit SmallScreen(Size size) : display(size) {
        std::string error;
        fonts = FontLibrary::open(error);
        EXPECT_TRUE(fonts) << error;
        screen = std::make_unique<Screen>(ui, display, *fonts);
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

// Every template a build names opens on its screen whole, and its OK leaves a settings file
// that loads back.
TEST(SetupTemplates, EveryBuildsDialogsFitTheirScreenAndSaveALoadableFile) {
    for (Size size : {Size{240, 320}, Size{320, 240}}) {
        SmallScreen s(size);
        for (const BuildConfig& build : kBuilds) {
            for (SetupDialog which : {SetupDialog::Survey, SetupDialog::System, SetupDialog::Logger}) {
                SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << " type "
                                                  << type_number(build.type) << " variant " << build.em61mk2_variant
                                                  << (build.em61_f3 ? " F3" : "") << " dialog "
                                                  << static_cast<int>(which));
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
                ASSERT_NE(setup_dialog_template(which, app), nullptr) << *name;

                Rect shown;
                Rect screen_rect = Rect::from_size({0, 0}, size);
                bool armed = true;
                testing::TimerHook hook{[&](Window w) {
                    if (!armed) return;
                    armed = false;
                    w.kill_timer(1);
                    Window dialog = s.ui.find("Dialog");
                    shown = dialog.screen_rect();
                    dialog.send(msg::key_down, key::enter);
                }};
                Window timer =
                    s.ui.create({&testing::kHookClass, "", {}, {}, WindowStyle::None, 0, UserData::borrowed(hook)});
                timer.set_timer(1, 10);
                s.clock.advance(10);
                std::optional<int> result = run_setup_dialog(which, s.host, app);
                timer.destroy();
                ASSERT_TRUE(result.has_value());
                EXPECT_FALSE(armed);
                EXPECT_FALSE(shown.empty());
                EXPECT_EQ(shown.intersected(screen_rect), shown) << "dialog outside the screen";
                Settings loaded = default_settings(build);
                if (app.settings_file->path().empty()) continue;  // types 4 to 6 keep settings in memory
                EXPECT_EQ(app.settings_file->load(loaded), LoadOutcome::Loaded);
            }
        }
    }
}

}  // namespace
}  // namespace zel::test
