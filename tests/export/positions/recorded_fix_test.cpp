/*
 * Checks read_recorded_fix against expectations worked out without it. For every GGA sentence in
 * several captured receiver logs, whether a fix comes back must agree with the test's own usable()
 * rule. Each accepted fix must match the reference helpers: degrees, UTM zone and grid from
 * GeographicLib, quality, satellites, HDOP and seconds of the day. A table then covers each other
 * sentence layout, chosen through the header's sentence type and unit fields, and a last table
 * lists inputs that must give no fix.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export/positions/reading_placer.h"
#include "tests/export/positions/reference_positions.h"

namespace zel {
namespace {

namespace ref = reference;

// Only the RTS pGGA and total station cases pass the unit values; every other HeaderValues field
// keeps its default.
HeaderValues header_of_type(int sentence_type, int rts_pgga_units = 0, int rts_trimble_units = 0) {
    HeaderValues h;
    h.gps_sentence_type = sentence_type;
    h.rts_pgga_units = rts_pgga_units;
    h.rts_trimble_units = rts_trimble_units;
    return h;
}

// Whether a GGA sentence makes a fix, by the rules of a usable fix: a quality that is not 0, more
// than two satellites, and both coordinates with their hemispheres.
bool usable(const std::vector<std::string>& f) {
    // An empty field reads as 0, so a sentence with no quality or satellite count is judged
    // unusable instead of making std::stoi throw.
    const int quality = f[6].empty() ? 0 : std::stoi(f[6]);
    const int satellites = f[7].empty() ? 0 : std::stoi(f[7]);
    // A latitude needs more than its four ddmm digits and a longitude more than its five dddmm
    // digits, so a bare whole-minute field counts as no coordinate.
    const bool coordinates = f[2].size() > 4 && f[4].size() > 5 && (f[3] == "N" || f[3] == "S") &&
                             (f[5] == "E" || f[5] == "W");
    return quality != 0 && satellites > 2 && coordinates;
}

TEST(ReadRecordedFix, CapturedGgaGivesItsPlaceTimeAndQuality) {
    const char* files[] = {"bu353-glonass.log", "firefly-II.log", "gp-320fw-2019-04-06-overflow.log", "hemi.log",
                           "neo-m8n.log",       "sirfstarv-nmea.log", "skytraq-dgps.log", "ublox-zed-f9p-nmea.log"};
    int accepted = 0, refused = 0;
    for (const char* file : files) {
        // The tick restarts for each log and goes up by 1000 before each sentence, so the first
        // sentence gets 41000; the fix must carry it back unchanged.
        platform::Tick tick = 40000;
        for (const std::string& sentence : ref::captured_gga(file)) {
            SCOPED_TRACE(std::string(file) + ": " + sentence);
            tick += 1000;
            const std::vector<std::string> f = ref::split(sentence);
            const std::optional<RecordedFix> fix = read_recorded_fix(sentence, tick, header_of_type(1));
            // An ASSERT ends the test at the first disagreement, and the scoped trace names the
            // log and the sentence.
            ASSERT_EQ(fix.has_value(), usable(f));
            if (!fix) {
                ++refused;
                continue;
            }
            ++accepted;
            // gga_degrees has a value here because usable() demanded both coordinate fields with
            // their hemisphere letters.
            const ref::Degrees d = *ref::gga_degrees(sentence);
            // For example, a longitude of 11.5167 gives floor(191.5167 / 6) = 31, so zone 32; a
            // negative latitude selects the 10,000,000 m southern offset.
            const int zone = ref::zone_of(d.lon);
            const ref::Grid utm = ref::utm(d, zone, d.lat < 0.0);
            EXPECT_EQ(fix->tick, tick);
            EXPECT_FALSE(fix->grid);
            EXPECT_NEAR(fix->latitude, d.lat, 1e-12);
            EXPECT_NEAR(fix->longitude, d.lon, 1e-12);
            EXPECT_EQ(fix->zone, zone);
            EXPECT_NEAR(fix->easting, utm.easting, 1e-4);
            EXPECT_NEAR(fix->northing, utm.northing, 1e-4);
            // These std::stoi calls cannot see an empty field, since usable() only passes when
            // quality and satellites read as non-zero.
            EXPECT_EQ(fix->quality, std::stoi(f[6]));
            EXPECT_EQ(fix->satellites, std::stoi(f[7]));
            ASSERT_TRUE(fix->hdop.has_value());
            EXPECT_NEAR(*fix->hdop, std::stod(f[8]), 1e-6);
            ASSERT_TRUE(fix->utc_seconds.has_value());
            EXPECT_NEAR(*fix->utc_seconds, ref::gga_seconds_of_day(sentence), 1e-3);
        }
    }
    std::printf("captured GGA: %d fixes, %d refused\n", accepted, refused);
    // The lower bounds make sure the logs drive both paths, accepting and refusing, many times
    // over.
    EXPECT_GT(accepted, 200);
    EXPECT_GT(refused, 50);
}

TEST(ReadRecordedFix, EachSentenceTypeByItsLayoutAndUnits) {
    struct Case {
        const char* name;
        HeaderValues header;
        const char* sentence;
        bool grid;
        double first, second;  // latitude and longitude, or easting and northing in metres
        std::optional<int> quality, satellites;
        std::optional<double> dop, utc;
    };
    // ft is the international foot and us_ft the US survey foot (1200/3937 m). In the pGGA cases
    // the M or F letter picks metres or feet, and rts_pgga_units picks which foot. For the total
    // station, rts_trimble_units 0, 1 and 2 give metres, feet and US feet.
    const double ft = 0.3048, us_ft = 0.304800609601219;
    // UTC fields read as seconds of the day: 123519 gives 12·3600 + 35·60 + 19 = 45319, and 225444
    // gives 82484. pGGA takes its latitude field as northing and its longitude field as easting,
    // and carries no quality, satellites or DOP. The total station's labelled values may come in
    // any order, with other labels between them.
    const Case cases[] = {
        {"LLK local grid", header_of_type(3), "$GPLLK,123519.00,060199,1234.567,M,9876.543,M,3,08,1.5,M*00", true,
         1234.567, 9876.543, 3, 8, 1.5, 45319.0},
        {"LLQ local grid", header_of_type(4), "$GPLLQ,000001.50,060199,1234.567,M,9876.543,M,2,05,0.03,M*00", true,
         1234.567, 9876.543, 2, 5, 0.03, 1.5},
        {"RTS pGGA in metres", header_of_type(7, 1), "$GPGGA,123519.00,5000.10,N,3000.20,E,1,05,1.0,10.0,M,,M,,*00",
         true, 3000.20, 5000.10, std::nullopt, std::nullopt, std::nullopt, 45319.0},
        {"RTS pGGA in feet", header_of_type(7, 0), "$GPGGA,123519.00,5000.10,N,3000.20,E,1,05,1.0,10.0,F,,M,,*00",
         true, 3000.20 * ft, 5000.10 * ft, std::nullopt, std::nullopt, std::nullopt, 45319.0},
        {"RTS pGGA in US feet", header_of_type(7, 1), "$GPGGA,123519.00,5000.10,N,3000.20,E,1,05,1.0,10.0,F,,M,,*00",
         true, 3000.20 * us_ft, 5000.10 * us_ft, std::nullopt, std::nullopt, std::nullopt, 45319.0},
        {"total station in metres", header_of_type(8, 0, 0), ">,37=5000.125,38=3000.5", true, 3000.5, 5000.125,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"total station in feet", header_of_type(8, 0, 1), ">,38=3000.5,61=2.0,37=5000.125", true, 3000.5 * ft,
         5000.125 * ft, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"total station in US feet", header_of_type(8, 0, 2), ">,37=5000.125,38=3000.5", true, 3000.5 * us_ft,
         5000.125 * us_ft, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"POS mode 0 counts as 1",
         header_of_type(2), "$PASHR,POS,0,07,123519.00,4807.038,N,01131.000,E,545.4,,0.0,0.0,0.0,2.1,1.0,1.5,*00",
         false, 48.0 + 7.038 / 60.0, 11.0 + 31.0 / 60.0, 1, 7, 2.1, 45319.0},
        {"GLL time after the coordinates", header_of_type(5), "$GPGLL,4916.45,N,12311.12,W,225444,A,*1D", false,
         49.0 + 16.45 / 60.0, -(123.0 + 11.12 / 60.0), std::nullopt, std::nullopt, std::nullopt, 82484.0},
        {"GGK", header_of_type(6), "$PTNL,GGK,102939.00,051910,5000.97323,S,00827.62010,W,5,09,1.9,EHT150.790,M*73",
         false, -(50.0 + 0.97323 / 60.0), -(8.0 + 27.62010 / 60.0), 5, 9, 1.9, 37779.0},
        {"GGA beside GSA keeps its own HDOP",
         header_of_type(0), "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false,
         48.0 + 7.038 / 60.0, 11.0 + 31.0 / 60.0, 1, 8, 0.9, 45319.0},
    };
    // The tick 77 is passed through but not checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RecordedFix> fix = read_recorded_fix(c.sentence, 77, c.header);
        ASSERT_TRUE(fix.has_value());
        EXPECT_EQ(fix->grid, c.grid);
        // Grid fixes must report zone 0. Geographic ones must report the zone of their longitude.
        if (c.grid) {
            EXPECT_NEAR(fix->easting, c.first, 1e-9);
            EXPECT_NEAR(fix->northing, c.second, 1e-9);
            EXPECT_EQ(fix->zone, 0);
        } else {
            EXPECT_NEAR(fix->latitude, c.first, 1e-12);
            EXPECT_NEAR(fix->longitude, c.second, 1e-12);
            EXPECT_EQ(fix->zone, ref::zone_of(c.second));
        }
        // Comparing the optionals whole checks presence as well as value, so a grid sentence that
        // reports a quality fails.
        EXPECT_EQ(fix->quality, c.quality);
        EXPECT_EQ(fix->satellites, c.satellites);
        EXPECT_EQ(fix->hdop.has_value(), c.dop.has_value());
        if (fix->hdop && c.dop) {
            EXPECT_NEAR(*fix->hdop, *c.dop, 1e-6);
        }
        EXPECT_EQ(fix->utc_seconds.has_value(), c.utc.has_value());
        if (fix->utc_seconds && c.utc) {
            EXPECT_NEAR(*fix->utc_seconds, *c.utc, 1e-3);
        }
    }
}

// Each case must give no fix: a sentence of another kind than the header's type, a latitude that
// is not a number or is past 90°, a wrong hemisphere letter, a missing grid value, a label 137
// that must not count as 37, and an out-of-range type.
TEST(ReadRecordedFix, RefusesWhatIsNoFix) {
    struct Case {
        const char* name;
        HeaderValues header;
        const char* sentence;
    };
    const Case cases[] = {
        {"GSA under GGA", header_of_type(1), "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39"},
        {"GGA under LLK", header_of_type(3), "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"},
        {"latitude not a number", header_of_type(1), "$GPGGA,123519,nan,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"},
        {"latitude beyond the pole", header_of_type(1), "$GPGGA,123519,9107.038,N,01131.000,E,1,08,0.9,545.4,M,,*47"},
        {"hemisphere not a letter of it", header_of_type(5), "$GPGLL,4916.45,E,12311.12,W,225444,A,*1D"},
        {"total station without easting", header_of_type(8), ">,37=5000.125,61=2.0"},
        {"total station label inside a value", header_of_type(8), ">,137=5000.125,38=3000.5"},
        {"RTS pGGA without northing", header_of_type(7), "$GPGGA,123519.00,,N,3000.20,E,1,05,1.0,10.0,M,,M,,*00"},
        {"sentence type out of range", header_of_type(12), "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,5.4,M,,*47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(read_recorded_fix(c.sentence, 77, c.header).has_value());
    }
}

}  // namespace
}  // namespace zel
