#pragma once

// From the antenna to the sensor. The sensor lies Y behind the antenna along the way walked and X
// to the left of it. A sensor ahead of the antenna (Y < 0) moves along the last heading; one
// behind it (Y > 0) follows the walked track itself, so that it turns corners where the antenna
// turned them rather than cutting across.

#include <array>
#include <cstddef>
#include <optional>

namespace zel {

// A position in map units.
struct MapPosition {
    double x = 0.0;  // easting
    double y = 0.0;  // northing
    friend bool operator==(const MapPosition&, const MapPosition&) = default;
};

// A unit vector along the direction of travel.
struct Heading {
    double ux = 0.0;
    double uy = 0.0;
};

// The heading from one position to another; none when they coincide.
std::optional<Heading> heading_between(MapPosition from, MapPosition to);

// Fixed when the run starts from the sign of the Y offset.
enum class OffsetMode {
    Ahead = -1,   // Y < 0
    None = 0,     // Y = 0
    Behind = 1,   // Y > 0: the track-history method
};
OffsetMode offset_mode(float y_offset);

// Where the offset placement stands since Logging began.
enum class OffsetState {
    Start = 0,      // no fix yet
    FirstFix = 1,   // a zero-offset run has had its first fix
    Placed = 2,     // an offset position has been computed
};

// X to the left of the heading; no heading leaves the position as it is.
MapPosition cross_offset(MapPosition centre, std::optional<Heading> heading, double x_offset);

// Y ahead of the antenna along the heading (y_offset < 0).
MapPosition ahead_of(MapPosition antenna, std::optional<Heading> heading, double y_offset);

// The antenna's recent track with the distance walked along it, for placing a sensor that lies
// behind the antenna.
class TrackHistory {
public:
    static constexpr std::size_t kMaxEntries = 41;

    struct Placement {
        MapPosition centre;              // on the track, Y behind the antenna
        std::optional<Heading> heading;  // of the track segment it lies on
    };

    // Starts the history at `start` (the last position before Logging began) when empty, adds
    // the antenna position and places the point y_offset behind it.
    Placement place(MapPosition start, MapPosition antenna, double y_offset);

    void clear() { m_count = 0; }
    std::size_t size() const { return m_count; }
    double total() const { return m_count == 0 ? 0.0 : m_entries[m_count - 1].distance; }

private:
    struct Entry {
        MapPosition position;
        double distance = 0.0;  // walked from the first entry
    };

    void append(MapPosition antenna);
    // Entries before `first` go; distances count again from the new first entry.
    void drop_before(std::size_t first);
    Placement extrapolate_back(double y_offset) const;

    std::array<Entry, kMaxEntries> m_entries{};
    std::size_t m_count = 0;
};

// The sensor for one antenna position by the run's offset mode. `start` opens the track history
// while it is empty; `heading` is the last known direction of travel, kept while standing still.
// Live fix handling and the replay of a recorded run place their sensors with this one function.
MapPosition sensor_position(OffsetMode mode, TrackHistory& history, MapPosition start, MapPosition antenna,
                            std::optional<Heading> heading, double x_offset, double y_offset);

}  // namespace zel
