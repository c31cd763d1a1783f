/*
 * Checks that each port-settings builder turns a build or a settings record into the expected
 * serial line values, read and write timeouts and queue sizes. The instrument builder takes the
 * build, a port kind and a G823 index; the GPS and output builders take four list indices; the
 * external marker builder takes only the build. `expect_read_timeouts` holds the timeout checks
 * the cases share, and the other checks read the fields of `SerialConfig` directly.
 */
#include "serial/port/port_config.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using platform::kTimeoutMax;
using platform::LineControl;
using platform::Parity;
using platform::ReadTimeouts;
using platform::SerialConfig;
using platform::StopBits;
using platform::Switch;

// `write_ms`: the output port's writes give up after a millisecond; every other port's wait.
void expect_read_timeouts(const SerialConfig& c, ReadTimeouts expected, std::uint32_t write_ms = 0) {
    // The three read-timeout fields are compared one at a time. The write timeouts must be
    // present, with a zero multiplier and a constant equal to `write_ms`: 0 by default, and 1 for
    // the output port.
    EXPECT_EQ(c.read_timeouts.interval, expected.interval);
    EXPECT_EQ(c.read_timeouts.total_multiplier, expected.total_multiplier);
    EXPECT_EQ(c.read_timeouts.total_constant, expected.total_constant);
    ASSERT_TRUE(c.write_timeouts);
    EXPECT_EQ(c.write_timeouts->total_multiplier, 0u);
    EXPECT_EQ(c.write_timeouts->total_constant, write_ms);
}

// The baud depends on the type alone, except for G823, where the index selects from a list. Index
// 0 gives 300, 5 gives 9600, 9 gives 115200, and 10 leaves the baud unset. Ferex, Em34_3, Type5
// and Ice31 also leave it unset.
TEST(InstrumentPortConfig, BaudRatePerType) {
    struct Case {
        InstrumentType type;
        int g823_index;
        std::optional<std::uint32_t> baud;
    };
    const Case cases[] = {
        {InstrumentType::Grad601, 0, 9600}, {InstrumentType::Em61, 0, 9600},
        {InstrumentType::Em61Mk2, 0, 9600}, {InstrumentType::Em31, 0, 9600},
        {InstrumentType::Em38, 0, 9600},    {InstrumentType::Em38Mk2, 0, 19200},
        {InstrumentType::G823, 0, 300},     {InstrumentType::G823, 5, 9600},
        {InstrumentType::G823, 9, 115200},  {InstrumentType::G823, 10, {}},
        {InstrumentType::Ferex, 0, {}},     {InstrumentType::Em34_3, 0, {}},
        {InstrumentType::Type5, 0, {}},     {InstrumentType::Ice31, 0, {}},
    };
    for (const Case& c : cases) {
        // All cases run in one test, so the trace labels any failure with its type number and
        // index.
        SCOPED_TRACE(::testing::Message() << "type " << type_number(c.type) << " g823 " << c.g823_index);
        SerialConfig config =
            instrument_port_config(BuildConfig{.type = c.type}, InstrumentPortKind::Standard, c.g823_index);
        EXPECT_EQ(config.line.baud, c.baud);
    }
}

// The standard port is 8 data bits, no parity and one stop bit, in binary mode, with no CTS, DSR
// or XON/XOFF flow control, DTR enabled, RTS disabled and no queue sizes.
TEST(InstrumentPortConfig, StandardAndMineLabF3Lines) {
    SerialConfig standard = instrument_port_config(kGrad601Build, InstrumentPortKind::Standard, 0);
    expect_read_timeouts(standard, {kTimeoutMax, 1000, 1000});
    EXPECT_EQ(standard.line.parity, Parity::None);
    EXPECT_EQ(standard.line.data_bits, 8);
    EXPECT_EQ(standard.line.stop_bits, StopBits::One);
    EXPECT_EQ(standard.line.binary, Switch::On);
    EXPECT_EQ(standard.line.cts_flow, Switch::Off);
    EXPECT_EQ(standard.line.dsr_flow, Switch::Off);
    EXPECT_EQ(standard.line.dtr, LineControl::Enable);
    EXPECT_EQ(standard.line.rts, LineControl::Disable);
    EXPECT_EQ(standard.line.xon_xoff_out, Switch::Off);
    EXPECT_EQ(standard.line.xon_xoff_in, Switch::Off);
    EXPECT_FALSE(standard.queues);

    // The MineLabF3 kind is chosen only when `em61_f3` is set and the second argument is 4. An
    // argument of 3, or the flag left unset, gives Standard.
    BuildConfig f3_build{.type = InstrumentType::Em61Mk2, .em61_f3 = true};
    ASSERT_EQ(instrument_port_kind(f3_build, 4), InstrumentPortKind::MineLabF3);
    EXPECT_EQ(instrument_port_kind(f3_build, 3), InstrumentPortKind::Standard);
    EXPECT_EQ(instrument_port_kind(BuildConfig{.type = InstrumentType::Em61Mk2}, 4),
              InstrumentPortKind::Standard);
    SerialConfig f3 = instrument_port_config(f3_build, InstrumentPortKind::MineLabF3, 0);
    // Compared with the standard port, the F3 port differs in its read multiplier (65535 instead
    // of 1000) and in DTR, which is disabled.
    expect_read_timeouts(f3, {kTimeoutMax, 65535, 1000});
    EXPECT_EQ(f3.line.baud, 9600u);
    EXPECT_EQ(f3.line.dtr, LineControl::Disable);
    EXPECT_EQ(f3.line.rts, LineControl::Disable);
    EXPECT_EQ(f3.line.data_bits, 8);
    EXPECT_EQ(f3.line.binary, Switch::On);
}

// The indices map to 4800 baud (0), 7 data bits (0), even parity (1) and two stop bits (2nd entry,
// index 1). The GPS port alone sets queue sizes: 9128 in and 256 out.
TEST(GpsPortConfig, FourThousandEightHundredEvenSevenTwoWithXonXoff) {
    SerialConfig c = gps_port_config({.baud_index = 0, .data_bits_index = 0, .parity_index = 1,
                                      .stop_bits_index = 1});
    expect_read_timeouts(c, {10, 0, 10});
    EXPECT_EQ(c.line.baud, 4800u);
    EXPECT_EQ(c.line.parity, Parity::Even);
    EXPECT_EQ(c.line.data_bits, 7);
    EXPECT_EQ(c.line.stop_bits, StopBits::Two);
    EXPECT_EQ(c.line.xon_xoff_out, Switch::On);
    EXPECT_EQ(c.line.xon_xoff_in, Switch::On);
    EXPECT_EQ(c.line.cts_flow, Switch::Off);
    EXPECT_EQ(c.line.dsr_flow, Switch::Off);
    // Not changed on the GPS port.
    EXPECT_FALSE(c.line.binary);
    EXPECT_FALSE(c.line.dtr);
    EXPECT_FALSE(c.line.rts);
    ASSERT_TRUE(c.queues);
    EXPECT_EQ(c.queues->input, 9128u);
    EXPECT_EQ(c.queues->output, 256u);
}

// The output port maps index 5 to 115200 baud, 1 to 8 data bits, 2 to odd parity and 0 to one stop
// bit. Its write constant is 1 and it has no queue sizes.
TEST(LinePortConfig, SettingIndicesMapToTheirListsAndOffListLeavesTheField) {
    SerialConfig c = output_port_config({.baud_index = 5, .data_bits_index = 1, .parity_index = 2,
                                         .stop_bits_index = 0});
    expect_read_timeouts(c, {10, 0, 10}, 1);
    EXPECT_EQ(c.line.baud, 115200u);
    EXPECT_EQ(c.line.data_bits, 8);
    EXPECT_EQ(c.line.parity, Parity::Odd);
    EXPECT_EQ(c.line.stop_bits, StopBits::One);
    EXPECT_EQ(c.line.dtr, LineControl::Disable);
    EXPECT_EQ(c.line.rts, LineControl::Disable);
    EXPECT_EQ(c.line.xon_xoff_in, Switch::On);
    EXPECT_FALSE(c.queues);

    // An index past the end of its list (baud 6, data bits 2, stop bits 2) or a negative one
    // (parity -1) leaves that field unset rather than clamping it.
    SerialConfig off = gps_port_config({.baud_index = 6, .data_bits_index = 2, .parity_index = -1,
                                        .stop_bits_index = 2});
    EXPECT_FALSE(off.line.baud);
    EXPECT_FALSE(off.line.data_bits);
    EXPECT_FALSE(off.line.parity);
    EXPECT_FALSE(off.line.stop_bits);
}

// The external marker's read interval is 65535, not `kTimeoutMax`, and DSR flow is on. Its baud
// follows the type: 19200 for Em38Mk2 and 9600 for Grad601.
TEST(ExternalMarkerPortConfig, DsrFlowAndTypeBaud) {
    SerialConfig mk2 = external_marker_port_config(BuildConfig{.type = InstrumentType::Em38Mk2});
    expect_read_timeouts(mk2, {65535, 1000, 1000});
    EXPECT_EQ(mk2.line.baud, 19200u);
    EXPECT_EQ(mk2.line.dsr_flow, Switch::On);
    EXPECT_EQ(mk2.line.cts_flow, Switch::Off);
    EXPECT_EQ(mk2.line.dtr, LineControl::Enable);
    EXPECT_EQ(mk2.line.rts, LineControl::Disable);
    EXPECT_EQ(mk2.line.parity, Parity::None);
    EXPECT_EQ(mk2.line.xon_xoff_out, Switch::Off);
    EXPECT_EQ(external_marker_port_config(kGrad601Build).line.baud, 9600u);
}

}  // namespace
}  // namespace zel
