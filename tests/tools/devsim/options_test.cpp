/*
 * Checks parse_options for each device. The first argument names the device and --link with its
 * value is required; the remaining options are checked against what that device takes. Accepted
 * values land in Options: per-device settings, shared triggered settings, faults and device
 * defaults such as the rate. Every refused list yields no options, no help flag and a message.
 */
#include "tools/devsim/options.h"

#include <initializer_list>

#include <gtest/gtest.h>

namespace zel::devsim {
namespace {

// Copies the list into the vector parse_options takes here.
ParsedOptions parse(std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> v(args);
    return parse_options(v);
}

TEST(DevsimOptions, ParsesEachDevice) {
    // --range gives the minimum as its first number.
    ParsedOptions g = parse({"grad601", "--link", "/tmp/g", "--sensors", "1", "--range", "-50:50", "--rate", "25"});
    ASSERT_TRUE(g.options) << g.error;
    EXPECT_EQ(g.options->device, Device::Grad601);
    EXPECT_EQ(g.options->link, "/tmp/g");
    EXPECT_EQ(g.options->grad601.sensors, 1);
    EXPECT_DOUBLE_EQ(g.options->grad601.minimum, -50.0);
    EXPECT_DOUBLE_EQ(g.options->rate, 25.0);

    ParsedOptions n = parse({"nmea", "--link", "/tmp/n", "--lat", "-33.5", "--heading", "270", "--speed", "1.5",
                             "--sentences", "pos,rts-block", "--talker", "GN", "--utc", "23:59:58",
                             "--bad-checksum", "every=4"});
    ASSERT_TRUE(n.options) << n.error;
    EXPECT_DOUBLE_EQ(n.options->walk.start_latitude, -33.5);
    // Forms keep the order given, and rts-block maps to TotalStationBlock.
    EXPECT_EQ(n.options->forms, (std::vector<NmeaForm>{NmeaForm::Pos, NmeaForm::TotalStationBlock}));
    EXPECT_EQ(n.options->talker, "GN");
    ASSERT_TRUE(n.options->start_time);
    // 23:59:58 is 23 * 3600 + 59 * 60 + 58 = 86398 seconds of the day.
    EXPECT_DOUBLE_EQ(n.options->start_time->seconds_of_day, 86398.0);
    EXPECT_EQ(n.options->faults.bad_checksum.every, 4u);
    ParsedOptions e = parse({"em61mk2", "--link", "/tmp/e", "--answer", "ov", "--kinds", "TDEF", "--gain", "128",
                             "--marker-every", "5", "--reference", "1800"});
    ASSERT_TRUE(e.options) << e.error;
    EXPECT_EQ(e.options->device, Device::Em61Mk2);
    EXPECT_EQ(e.options->triggered.answer, TriggeredSignal::Answer::Ov);
    EXPECT_EQ(e.options->triggered.kinds, "TDEF");
    EXPECT_EQ(e.options->triggered.gain, 128);
    EXPECT_EQ(e.options->triggered.marker_every, 5u);
    EXPECT_EQ(e.options->triggered.reference, 1800);
    // Without --rate the EM61MK2 runs at 14 a second.
    EXPECT_DOUBLE_EQ(e.options->rate, 14.0);
    ParsedOptions f = parse({"em61mk2", "--link", "/tmp/f", "--type", "3", "--sensor", "2", "--wrong-kind", "every=3",
                             "--broken-end", "p=0.5", "--noise", "every=7", "--silent-after", "40", "--silent-for",
                             "1.5"});
    ASSERT_TRUE(f.options) << f.error;
    EXPECT_EQ(f.options->triggered.type, 3);
    // --sensor fills sensor_size.
    EXPECT_EQ(f.options->triggered.sensor_size, 2);
    EXPECT_FALSE(f.options->triggered.reference) << "the nominal one of the type and sensor";
    EXPECT_EQ(f.options->faults.wrong_kind.every, 3u);
    EXPECT_DOUBLE_EQ(f.options->faults.broken_end.probability, 0.5);
    EXPECT_EQ(f.options->faults.noise.every, 7u);
    EXPECT_EQ(f.options->triggered.silent_after, 40u);
    EXPECT_DOUBLE_EQ(f.options->triggered.silent_for, 1.5);
    // The EM61 takes sensor 3, which the EM61MK2 refuses below.
    ParsedOptions m = parse({"em61", "--link", "/tmp/m", "--sensor", "3"});
    ASSERT_TRUE(m.options) << m.error;
    EXPECT_EQ(m.options->triggered.sensor_size, 3);
    // --help alone is enough, with no device or link.
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(DevsimOptions, RejectsBadInputWithAMessage) {
    // Covers an empty list, an unknown device, a missing link or link value, rates of 11 and 0,
    // sensor counts beyond a device's, options of another device, a range with equal ends, unknown
    // forms, a one-letter talker, hour 24, rules without a key, text for a number and an unknown
    // option; silence needs both options, both nonzero.
    const std::initializer_list<std::string_view> cases[] = {
        {},
        {"em62", "--link", "/tmp/x"},
        {"nmea"},
        {"nmea", "--link"},
        {"nmea", "--link", "/tmp/x", "--rate", "11"},
        {"nmea", "--link", "/tmp/x", "--rate", "0"},
        {"grad601", "--link", "/tmp/x", "--sensors", "3"},
        {"g823", "--link", "/tmp/x", "--sensors", "7"},
        {"g823", "--link", "/tmp/x", "--invalid-sensor", "0"},
        {"grad601", "--link", "/tmp/x", "--cut-short", "every=2"},
        {"grad601", "--link", "/tmp/x", "--silent-after", "3", "--silent-for", "2"},
        {"grad601", "--link", "/tmp/x", "--range", "5:5"},
        {"nmea", "--link", "/tmp/x", "--sentences", "gga,rmc"},
        {"nmea", "--link", "/tmp/x", "--talker", "G"},
        {"nmea", "--link", "/tmp/x", "--utc", "24:00:00"},
        {"nmea", "--link", "/tmp/x", "--noise", "0.5"},
        {"nmea", "--link", "/tmp/x", "--lat", "north"},
        {"nmea", "--link", "/tmp/x", "--frobnicate", "1"},
        {"em61mk2", "--link", "/tmp/x", "--answer", "yes"},
        {"em61mk2", "--link", "/tmp/x", "--kinds", "TX"},
        {"em61mk2", "--link", "/tmp/x", "--gain", "256"},
        {"em61mk2", "--link", "/tmp/x", "--type", "4"},
        {"em61", "--link", "/tmp/x", "--type", "0"},
        {"em61mk2", "--link", "/tmp/x", "--sensor", "3"},
        {"em61", "--link", "/tmp/x", "--sensor", "4"},
        {"grad601", "--link", "/tmp/x", "--sensor", "0"},
        {"em61", "--link", "/tmp/x", "--wrong-kind", "every=0"},
        {"nmea", "--link", "/tmp/x", "--broken-end", "p=1"},
        {"em61mk2", "--link", "/tmp/x", "--silent-after", "3"},
        {"em61mk2", "--link", "/tmp/x", "--silent-for", "2"},
        {"em61mk2", "--link", "/tmp/x", "--silent-after", "0", "--silent-for", "2"},
        {"em61mk2", "--link", "/tmp/x", "--silent-after", "3", "--silent-for", "0"},
    };
    for (const auto& args : cases) {
        ParsedOptions p = parse(args);
        // Each refusal must carry a message and must not be read as a help request.
        EXPECT_FALSE(p.options);
        EXPECT_FALSE(p.help);
        EXPECT_FALSE(p.error.empty());
    }
}

}  // namespace
}  // namespace zel::devsim
