// The map follows a receiver walking a line: zel-devsim plays it on a pseudo-terminal, the real
// reader and fix handling carry each fix to the map, and the view scrolls along the walk.
#include <gtest/gtest.h>

#include "app/commands/logging_commands.h"
#include "app/map_view/map_drawing.h"
#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "simulated_devices.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

TEST(MapFollow, TheViewScrollsAlongAWalkNorthEastAndTheCrossStaysInSight) {
    TempDir root{"zel-map-follow"};
    TempDir scratch{"zel-map-follow-devices"};
    // Two metres a second to the north-east on a 10 m wide map: the cross reaches an edge within
    // a few fixes.
    SimulatedDevices devices{scratch, {"--sensors", "1"},
                             {"--rate", "5", "--sentences", "gga", "--speed", "2", "--heading", "45"}};
    ASSERT_TRUE(devices.ready());
    platform::SystemClock clock;
    RunProgram program(root.path(), devices.grad601(), devices.gps(), clock);
    program.start();
    AppState& app = program.app();
    app.control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
    app.settings.map_scale = 10;
    program.start_run();
    ASSERT_TRUE(app.display.view.logging.visible());
    ASSERT_EQ(app.display.view.mode, ViewMode::Map);
    program.create_file("WALK");
    run_logging_command(app, CommandCode::MainAction);  // "&Go"
    ASSERT_EQ(app.run_status.state, RunState::Logging);

    const int side = map_side(app);
    const ViewWindow first{0, side, 0, side};
    EXPECT_TRUE(eventually([&] {
        program.run_for(100);
        return app.map.drawn && app.map.view.left > first.left && app.map.view.top < first.top;
    }, std::chrono::milliseconds(15000))) << "the view moved east and north";
    EXPECT_GE(app.fix.saved.count(), 3);
    // The cross is where the antenna is, inside the drawing area.
    const platform::Point cross = app.map.cross.at;
    EXPECT_TRUE(app.map.cross.under_valid);
    EXPECT_GE(cross.x, 0);
    EXPECT_LT(cross.x, side);
    EXPECT_GE(cross.y, 0);
    EXPECT_LT(cross.y, side);

    program.watch.answers = {platform::key::letter('Y')};
    EXPECT_TRUE(leave_run(app, LeaveKind::Asked));
}

}  // namespace
}  // namespace zel::test
