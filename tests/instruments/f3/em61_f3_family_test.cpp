// The EM61/F3 build's family goes to the MineLab F3 while its type setting says so and to the
// EM61-MK2 otherwise, call by call, since the setting can change between runs.
#include "instruments/f3/em61_f3_family.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "instruments/em61mk2/triggered_readers.h"
#include "instruments/f3/f3_reader.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using namespace std::chrono_literals;

class Em61F3FamilyTest : public ::testing::Test {
protected:
    void choose(int type) { program.settings.em61mk2_type = type; }

    platform::ManualClock clock{1000};
    ProgramState program{kEm61F3Build, clock};
};

// Neither runs with a port that is not open: the F3 has no start command to fail, the EM61-MK2's
// finds no port to answer on.
TEST_F(Em61F3FamilyTest, OnlyTheEm61Mk2HasAStartCommandAndCommands) {
    choose(kEm61Mk2TypeMineLabF3);
    EXPECT_TRUE(kEm61F3Family.start_handshake(program));
    EXPECT_FALSE(kEm61F3Family.command(program, 'W'));
    choose(0);
    EXPECT_FALSE(kEm61F3Family.start_handshake(program));
    EXPECT_FALSE(kEm61F3Family.command(program, 'W'));
}

TEST_F(Em61F3FamilyTest, TheTypeSettingChoosesReadersAndRebuild) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    choose(kEm61Mk2TypeMineLabF3);
    ASSERT_TRUE(program.ports.open(PortRole::Instrument, pty.path(),
                                   instrument_port_config(kEm61F3Build, InstrumentPortKind::MineLabF3, 0)));
    program.run.decimation_factor.store(4);
    std::unique_ptr<InstrumentReaders> f3 = kEm61F3Family.start_readers(program, {});
    EXPECT_NE(dynamic_cast<F3Reader*>(f3.get()), nullptr);
    EXPECT_EQ(program.run.decimation_factor.load(), 1) << "every frame is shown until logging starts";
    const std::optional<RebuildFamily> f3_rebuild = kEm61F3Family.rebuild(program);
    ASSERT_TRUE(f3_rebuild);
    EXPECT_EQ(f3_rebuild->channels, 2u);
    program.ports.close_all();
    f3.reset();

    choose(0);
    program.em61.mode = Em61Mk2Mode::Triggered;
    ASSERT_TRUE(program.ports.open(PortRole::Instrument, pty.path(),
                                   instrument_port_config(kEm61F3Build, InstrumentPortKind::Standard, 0)));
    std::unique_ptr<InstrumentReaders> mk2 = kEm61F3Family.start_readers(program, {});
    EXPECT_NE(dynamic_cast<TriggeredReaders*>(mk2.get()), nullptr);
    const std::optional<RebuildFamily> mk2_rebuild = kEm61F3Family.rebuild(program);
    ASSERT_TRUE(mk2_rebuild);
    EXPECT_EQ(mk2_rebuild->channels, 4u);
    program.ports.close_all();
}

// The same sentence on the ring: recorded as an F3 reading with the F3 setting; the EM61-MK2,
// which still normalises at the start of its run, records nothing of it.
TEST_F(Em61F3FamilyTest, TheTypeSettingChoosesTheHandler) {
    test::TempDir dir{"zel-em61f3-family"};
    const std::filesystem::path file = dir.path() / "F3.P61";
    ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
    program.run_status.state = RunState::Logging;
    program.em61.phase = InstrumentPhase::Normalising;
    DisplayState display;
    const std::string sentence("T\x03\x10\x20\x30\x40", 6);
    for (const int type : {0, kEm61Mk2TypeMineLabF3}) {
        choose(type);
        ASSERT_TRUE(program.run.instrument.try_push(sentence, 77));
        kEm61F3Family.handle_sentence(program, display, {});
        EXPECT_EQ(program.run.instrument.waiting(), 0u) << "type " << type;
    }
    const std::vector<std::string> records = test::data_records(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, 6), sentence);
}

}  // namespace
}  // namespace zel
