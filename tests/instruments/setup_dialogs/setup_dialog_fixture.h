#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "display/layout/logging_layout.h"
#include "instruments/setup_dialogs/setup_dialogs.h"
#include "platform/files/device_files.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/instruments/setup_dialogs/operator_edits.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

namespace zel::test {

// Keys as the operator presses them: printable characters are typed, and these stand for keys.
inline constexpr char kTab = '\t';
inline constexpr char kEnter = '\n';
inline constexpr char kEscape = '\x1b';
inline constexpr char kUp = '\x18';
inline constexpr char kDown = '\x19';
// Clears an edit that got the focus with its text.
#define CLEAR "\b\b\b\b\b\b\b\b\b\b"

// A setup dialog over a headless 240x320 screen, with the settings file in a temporary root.
class SetupDialogTest : public platform::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        make_app(kGrad601Build);
    }

    void make_app(const BuildConfig& build, platform::Size screen_size = {240, 320}) {
        app = std::make_unique<AppState>(build, clock);
        app->screen = measure_screen(screen_size);
        app->display.layout = logging_layout(app->screen);
        app->derived = derive_settings(app->settings, layout_sizes(app->display.layout));
        app->settings_file.emplace(app->build, files, platform::StorageLocation::Root);
    }

    void keys(std::string_view script) {
        namespace key = platform::key;
        for (char c : script) {
            switch (c) {
            case '\b':  // Backspace edits as a character, as a keyboard delivers it
                display.inject(platform::DisplayEvent::key_down(key::back));
                display.inject(platform::DisplayEvent::typed(U'\b'));
                display.inject(platform::DisplayEvent::key_up(key::back));
                break;
            case kTab: press(key::tab); break;
            case kEnter: press(key::enter); break;
            case kEscape: press(key::escape); break;
            case kUp: press(key::up); break;
            case kDown: press(key::down); break;
            default: type(std::string_view(&c, 1)); break;
            }
        }
    }

    std::optional<int> run(SetupDialog which) { return run_setup_dialog(which, host, *app); }
    platform::Window dialog() { return ui.find("Dialog"); }
    std::string text_of(int id) { return platform::dialog_text(dialog(), id); }
    int selection_of(int id) { return platform::selection(platform::dialog_item(dialog(), id)); }
    std::string selected_text(int id) {
        platform::Window list = platform::dialog_item(dialog(), id);
        return platform::item_text(list, platform::selection(list));
    }

    // Makes the edits in the dialog as it opens, then presses Enter for OK.
    void edit_then_ok(const std::vector<OperatorEdit>& edits) {
        on_next_timer([this, edits] {
            make_edits(dialog(), display, edits, [this] { screen->pump(); });
            keys("\n");
        });
    }
    // The settings file written from the record as it stands.
    std::string saved_now() {
        EXPECT_TRUE(app->settings_file->save(app->settings));
        return settings_bytes();
    }

    // What the settings file holds, loaded over the build's defaults.
    Settings loaded() {
        Settings s = default_settings(app->build);
        EXPECT_EQ(app->settings_file->load(s), LoadOutcome::Loaded);
        return s;
    }
    std::string settings_bytes() { return file_bytes(files.host_path(app->settings_file->path())); }

    // The screen as the dialog opens, then the dialog cancelled.
    platform::Bitmap picture_of(SetupDialog which) {
        platform::Bitmap picture;
        on_next_timer([&] {
            screen->pump();
            picture = screen->framebuffer();
            platform::end_dialog(dialog(), 0);
        });
        run(which);
        return picture;
    }

    TempDir root;
    platform::DeviceFiles files{root.path()};
    std::unique_ptr<AppState> app;
};

inline std::string golden_path(const char* name) {
    return std::string(ZEL_SOURCE_DIR "/tests/instruments/setup_dialogs/golden/") + name + ".png";
}

}  // namespace zel::test
