// The G823 program in this process on the headless screen, its instrument on a pseudo-terminal:
// a sentence of six sensors is drawn into the value and signal fields laid out for six, in the
// small bold font, on light grey.
#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "platform/clock/clock.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/painter.h"
#include "platform/ui/screen.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// Pixels of the screen in the field `r` (logging window coordinates), from row `from_top` of it
// on, that differ from `text` drawn in the field in `font` on light grey.
int differences(test::RunProgram& run, const platform::Rect& r, std::string_view text, const platform::Font* font,
                int from_top = 0) {
    platform::Framebuffer& screen = run.program->screen().framebuffer();
    const platform::Point origin = run.app().display.view.logging.screen_rect().top_left();
    platform::Bitmap expected(screen.size(), platform::colors::black);
    platform::Painter p(expected);
    const platform::Rect on_screen{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    write_field(p, on_screen, text, font, kSharedResources.silver);
    int differ = 0;
    for (int y = on_screen.top + from_top; y < on_screen.bottom; ++y)
        for (int x = on_screen.left; x < on_screen.right; ++x) differ += screen.pixel(x, y) != expected.pixel(x, y);
    return differ;
}

TEST(G823Drawing, SixSensorsAreDrawnInTheirOwnFieldsInTheSmallBoldFont) {
    test::TempDir root{"zel-g823-drawing"};
    test::PseudoTerminal instrument;
    ASSERT_TRUE(instrument.ok());
    platform::SystemClock clock;
    test::RunProgram run(root.path(), instrument.path(), "", clock, kG823Build);
    run.start();
    run.app().settings.gps_enabled = 0;
    run.app().settings.sensors = 6;
    run.start_run();
    ASSERT_TRUE(run.app().run_status.active);
    const G823Fields& fields = run.app().display.view.g823;
    ASSERT_EQ(fields.count, 6);

    std::string sentence = "$";
    for (int k = 1; k <= 6; ++k) sentence += "0" + std::to_string(40000 + k) + ".125," + std::to_string(1000 + k) + ",";
    const platform::Font* small = run.app().display.view.drawing.fonts.small_bold;
    ASSERT_NE(small, nullptr);
    // Sent every tenth of a second once the reader is past its purge, so no silence is found.
    run.run_for(300);
    const bool drawn = run.run_until(
        [&] {
            instrument.send(sentence + "\r\n");
            run.run_for(100);
            return differences(run, fields.value[0], " 40001.125", small) == 0;
        },
        std::chrono::milliseconds(3000));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(differences(run, fields.signal[0], "1001", small), 0);
    // The sixth pair is drawn first: the fifth's fields cover its top rows.
    const int covered = fields.value[4].bottom - fields.value[5].top;
    EXPECT_EQ(differences(run, fields.value[5], " 40006.125", small, covered), 0);
    EXPECT_EQ(differences(run, fields.signal[5], "1006", small, covered), 0);
    // Drawn in the bold font, the same texts would not match.
    EXPECT_GT(differences(run, fields.value[0], " 40001.125", run.app().display.view.drawing.fonts.bold), 0);
}

}  // namespace
}  // namespace zel
