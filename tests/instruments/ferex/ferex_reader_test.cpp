// The Ferex reader on a pseudo-terminal: good frames handed over with every byte and a wait for
// the handler, malformed frames recorded by the reader itself while Logging only, and both kinds
// of record whole and in the order their bytes came when the two threads write side by side.
#include "instruments/ferex/ferex_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/program_state.h"
#include "instruments/ferex/ferex_reading.h"
#include "platform/ui/window_system.h"
#include "serial/port/port_config.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The window thread's side: each message takes its frame off the ring and handles it as the
// logging window does, drawing nothing.
platform::LResult handle_frame(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    ProgramState* program = w.data<ProgramState>();
    InstrumentRing::Slot slot;
    if (program->run.instrument.pop(slot)) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(slot.text.data());
        handle_ferex_frame(*program, {bytes, slot.length}, slot.start_tick, ViewMode::Map);
    }
    return 0;
}
constexpr platform::MessageEntry kTable[] = {{device_message::FerexFrame, handle_frame}};
constexpr platform::WindowClass kClass{"TestLoggingWnd", kTable};

class FerexReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(program.ports.open(PortRole::Instrument, pty.path(),
                                       instrument_port_config(kFerexBuild, InstrumentPortKind::Standard, 0)));
        ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
        ASSERT_TRUE(reader.start(program.ports.port(PortRole::Instrument)));
        std::this_thread::sleep_for(30ms);  // past its purge
    }
    void TearDown() override { program.ports.close_all(); }

    // Serves the reader's messages until the file holds `count` records or `within` passed.
    std::vector<std::string> records_once(std::size_t count, std::chrono::milliseconds within = 2s) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::filesystem::file_size(file) < count * 27 && std::chrono::steady_clock::now() < deadline) {
            if (ui.pump() == 0) std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(50ms);  // nothing more comes
        ui.pump();
        return test::data_records(file);
    }

    test::TempDir dir{"zel-ferex-reader"};
    std::filesystem::path file = dir.path() / "SURVEY.FRX";
    test::PseudoTerminal pty;
    platform::ManualClock clock{1000};
    platform::WindowSystem ui{clock};
    ProgramState program{kFerexBuild, clock};
    platform::Window window = ui.create(
        {&kClass, "", {}, {0, 0, 10, 10}, platform::WindowStyle::None, 0, platform::UserData::borrowed(program)});
    FerexReader reader{FerexLink{program.run, program.run_status.state, program.records, clock, window}};
};

TEST_F(FerexReaderTest, AGoodFrameIsHandedOverWholeAndTheReaderWaitsForItsHandler) {
    program.run.no_data_counter.store(7);
    clock.set_tick(5000);
    ASSERT_TRUE(pty.send("\x90\x00\x00\x03\xA0\x00\x01\x03"s));
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (program.run.instrument.waiting() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(program.run.instrument.waiting(), 1u) << "the second frame waits until the first is handled";
    EXPECT_EQ(program.run.instrument_frame_tick.load(), 5000u);
    EXPECT_EQ(program.run.no_data_counter.load(), 7) << "a Ferex frame leaves the watchdog's count alone";

    InstrumentRing::Slot slot;
    ASSERT_TRUE(program.run.instrument.pop(slot));
    EXPECT_EQ(std::string(slot.view()), "\x90\x00\x00\x03"s);
    EXPECT_EQ(slot.start_tick, 5000u);
    ui.pump();  // releases the reader, which hands over the second frame
}

TEST_F(FerexReaderTest, MalformedFramesAreRecordedByTheReaderOnlyWhileLogging) {
    clock.set_tick(777);
    program.run_status.state = RunState::StandBy;
    ASSERT_TRUE(pty.send("\x90\x01\x03\x85\x12\x34\x03"s));
    EXPECT_EQ(records_once(1, 300ms).size(), 0u);

    program.run_status.state = RunState::Logging;
    ASSERT_TRUE(pty.send("\x90\x01\x03\x85\x12\x34\x03"s + "\x05\x00\x00\x03"s));
    EXPECT_EQ(records_once(3), (std::vector<std::string>{"T0\x90\x01\x03 "
                                                         "     0.000       777"s,
                                                         "T1\x85\x12\x34\x03-22766.976       777"s,
                                                         "T0\x05\x00\x00\x03     0.000       777"s}));
}

// The reader writes its raw records from its own thread while the window thread writes the
// reading records: a burst of both lands whole, each record once, in the order of the bytes.
TEST_F(FerexReaderTest, ReaderAndWindowThreadRecordsLandWholeAndInOrder) {
    clock.set_tick(777);
    program.run_status.state = RunState::Logging;
    std::string stream;
    std::vector<std::string> expected;  // kind, probe digit and frame bytes of each record
    for (int i = 0; i < 300; ++i) {
        const auto probe = static_cast<char>(i % 4);
        const std::string good = {static_cast<char>(0x80 | probe << 4), static_cast<char>(i % 128), 0, 0x03};
        const std::string broken = {static_cast<char>(0x80 | probe << 4), static_cast<char>(i % 128), 0x03};
        stream += good;
        expected.push_back("T"s + static_cast<char>('1' + probe) + good);
        if (i % 3 == 0) {
            stream += broken;
            expected.push_back("T0"s + broken + " ");
        }
    }
    ASSERT_TRUE(pty.send(stream));
    const std::vector<std::string> records = records_once(expected.size());
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].substr(0, 6), expected[i]) << "record " << i;
        ASSERT_EQ(records[i].substr(16), "       777") << "record " << i;
    }
}

}  // namespace
}  // namespace zel
