#include "export/program/survey_export.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "export/program/survey_time.h"
#include "gps/coordinates/utm.h"

namespace zel {

namespace {

bool is_gap_event(std::string_view text) { return text.starts_with("$PAUSED") || text.starts_with("$CONN"); }

// Rows waiting for their placement, or starts of lines, in file order: a ring whose slots keep
// their rows' storage, so that a row in the steady state costs no allocation.
struct Pending {
    bool settled = false;
    bool line_start = false;
    std::optional<std::uint64_t> ticket;  // the placer's, for a row placed by it
    std::optional<platform::Tick> tick;
    std::uint8_t flags = 0;
    TableRow row;
    std::string line_name;
};

class PendingRing {
public:
    bool empty() const { return m_front == m_back; }
    std::uint64_t front_index() const { return m_front; }
    std::uint64_t back_index() const { return m_back; }
    Pending& at(std::uint64_t index) { return m_slots[index & (m_slots.size() - 1)]; }
    Pending& front() { return at(m_front); }
    void pop_front() { ++m_front; }

    // A new entry at the back, waiting, with no ticket, time or flags; its row is left as the
    // slot's last one had it, for the caller to set up in the storage it keeps.
    Pending& push_back() {
        if (m_back - m_front == m_slots.size()) grow();
        Pending& pending = at(m_back++);
        pending.settled = false;
        pending.line_start = false;
        pending.ticket.reset();
        pending.tick.reset();
        pending.flags = 0;
        return pending;
    }

private:
    void grow() {
        std::vector<Pending> slots(m_slots.empty() ? 64 : 2 * m_slots.size());
        for (std::uint64_t i = m_front; i < m_back; ++i) slots[i & (slots.size() - 1)] = std::move(at(i));
        m_slots = std::move(slots);
    }

    std::vector<Pending> m_slots;  // a power of two of them
    std::uint64_t m_front = 0;     // entries ever taken, and ever pushed
    std::uint64_t m_back = 0;
};

enum RowFlag : std::uint8_t { AfterGap = 1, NoFix = 2 };

// A record kind's one-character text, lying in place for the whole export as rows refer to it.
std::string_view kind_text(char kind) {
    static constexpr auto kEveryByte = [] {
        std::array<char, 256> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
        return bytes;
    }();
    return {&kEveryByte[static_cast<unsigned char>(kind)], 1};
}

// The last three characters of a time's text: its milliseconds. Within one second only they
// change, and readings come several a second.
void put_milliseconds(char* end, std::int64_t ms) {
    const auto millis = static_cast<int>(ms % 1000);
    end[-3] = static_cast<char>('0' + millis / 100);
    end[-2] = static_cast<char>('0' + millis / 10 % 10);
    end[-1] = static_cast<char>('0' + millis % 10);
}

bool same_second(std::int64_t a, std::int64_t b) { return a >= 0 && b >= 0 && a / 1000 == b / 1000; }

// A time's text kept for the next row: the sensors of one reading share their time, and within one
// second only the milliseconds change, readings coming several a second. A dated text (local time)
// writes its date part once a day; an undated one (UTC) is the time of day alone.
class TimeText {
public:
    enum class Date { Written, None };
    explicit TimeText(Date date) : m_date(date) {}

    std::string_view of(std::int64_t ms) {
        if (m_size != 0 && ms == m_ms) return {m_text, m_size};
        if (m_size != 0 && same_second(ms, m_ms)) {
            put_milliseconds(m_text + m_size, ms);
        } else {
            std::int64_t day = 0;
            if (m_date == Date::Written) {
                day = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
                if (!m_dated || day != m_day) {
                    m_date_size =
                        static_cast<std::size_t>(put_local_time(m_text, day * kDayMs) - m_text) - kTimeOfDaySize;
                    m_day = day;
                    m_dated = true;
                }
            }
            m_size = static_cast<std::size_t>(put_time_of_day(m_text + m_date_size, ms - day * kDayMs) - m_text);
        }
        m_ms = ms;
        return {m_text, m_size};
    }

private:
    static constexpr std::size_t kTimeOfDaySize = 12;  // "hh:mm:ss.mmm"
    Date m_date;
    std::int64_t m_day = 0;
    bool m_dated = false;
    std::size_t m_date_size = 0;  // "YYYY-MM-DD ", while the date is written
    std::int64_t m_ms = 0;
    std::size_t m_size = 0;  // 0: no text yet
    char m_text[kTimeTextSize];
};

class SurveyExport {
public:
    SurveyExport(const SurveyPlan& plan, const ExportOptions& options, const ExportColumns& columns, LayerZone layer,
                 TextStore& texts, TableWriter& writer)
        : m_plan(plan),
          m_options(options),
          m_columns(columns),
          m_layer(layer),
          m_texts(texts),
          m_writer(writer),
          m_placer(placer_settings(), [this](std::uint64_t ticket, const Placement& p) { settle(ticket, p); }),
          m_file_name(texts.keep(plan.path.filename().string())),
          m_zone_text(texts.keep(std::to_string(layer.zone) + (layer.south ? "S" : "N"))) {}

    void item(const SurveyItem& item) {
        switch (item.kind) {
        case ItemKind::Line: line(item.line); break;
        case ItemKind::Time:
            if (item.tick) m_clock.time_record(item.time, *item.tick);
            break;
        case ItemKind::Station: m_station = item.station; break;
        case ItemKind::Comment:
        case ItemKind::Event: note(item); break;
        case ItemKind::Gps:
            // Only a sentence the run took as a new position was a fix on the screen.
            if (item.tick && item.new_position)
                if (auto fix = read_recorded_fix(item.text, *item.tick, m_plan.header.values)) m_placer.add_fix(*fix);
            break;
        case ItemKind::Reading: reading(item); break;
        case ItemKind::Other:
            if (m_decoder.state_record) m_decoder.state_record(item.text);
            break;
        case ItemKind::RejectedGps: break;
        }
    }

    void finish() {
        m_placer.finish();
        flush();
    }
    std::uint64_t rows() const { return m_rows; }

private:
    PlacerSettings placer_settings() const {
        PlacerSettings s;
        s.max_fix_age_s = m_options.max_fix_age_s;
        s.x_offset = m_plan.header.values.gps_x_offset;
        s.y_offset = m_plan.header.values.gps_y_offset;
        s.units = m_plan.header.values.units;
        s.sensor_cross_offsets = m_plan.decoder.sensor_cross_offsets;
        return s;
    }

    void line(const LineStart& line) {
        m_line_number = line.number;
        m_line_name = m_texts.keep(line.name);
        m_station = line.start_station;
        m_clock.line_date(line.date);
        m_placer.break_track();
        m_after_gap = true;
        Pending& pending = m_pending.push_back();
        pending.settled = true;
        pending.line_start = true;
        pending.line_name = line.name;
        flush();
    }

    // A new row at the back of the queue with what every row carries.
    Pending& row_at(std::optional<platform::Tick> tick, char kind) {
        Pending& pending = m_pending.push_back();
        pending.tick = tick;
        TableRow& row = pending.row;
        row.reset(m_columns.size());
        row.set_kept_text(column::File, m_file_name);
        row.set_kept_text(column::Line, m_line_name);
        row.set(column::LineNumber, static_cast<std::int64_t>(m_line_number));
        row.set(column::Station, m_station);
        if (tick) {
            row.set(column::Tick, static_cast<std::int64_t>(*tick));
            if (const auto local = m_clock.at(*tick))
                row.set_text(column::LocalTime, m_local_text.of(*local));
        }
        row.set_kept_text(m_columns.kind(), kind_text(kind));
        return pending;
    }

    void add(Pending& pending, int sensor) {
        if (!pending.tick) {
            // Nothing to place it by: it is written as it stands, in its turn.
            pending.flags = NoFix;
            pending.settled = true;
            flush();
            return;
        }
        // The placer numbers readings in the order they come and may settle one at once, before
        // add_reading returns: the row waits under its number first.
        pending.ticket = m_next_ticket++;
        m_placer.add_reading(*pending.tick, sensor);
    }

    void note(const SurveyItem& item) {
        Pending& pending = row_at(item.tick, item.record_kind);
        pending.row.set_text(m_columns.note(), item.text);
        if (item.kind == ItemKind::Event && is_gap_event(item.text)) {
            m_placer.break_track();
            m_after_gap = true;
        }
        add(pending, 0);
    }

    // A reading's sensors share every cell but their sensor number and channels: the first one's
    // row is set up, the others copied from it, before any of them can be settled and taken.
    void reading(const SurveyItem& item) {
        m_decoder.decode(item.text, item.record_kind, m_decoded);
        const DecodedRecord& decoded = m_decoded;
        if (decoded.sensors.empty()) return;
        const std::uint64_t first = m_pending.back_index();
        for (std::size_t s = 0; s < decoded.sensors.size(); ++s) {
            if (s == 0) {
                TableRow& row = row_at(item.tick, item.record_kind).row;
                row.set(m_columns.marker(), static_cast<std::int64_t>(decoded.marker));
                if (m_after_gap) m_pending.at(first).flags = AfterGap;
            } else {
                Pending& pending = m_pending.push_back();
                const Pending& shared = m_pending.at(first);
                pending.tick = shared.tick;
                pending.flags = shared.flags;
                pending.row = shared.row;  // into the slot's kept storage
            }
            TableRow& row = m_pending.at(first + s).row;
            const SensorValues& sensor = decoded.sensors[s];
            row.set(column::Sensor, static_cast<std::int64_t>(sensor.sensor + 1));
            for (std::size_t c = 0; c < m_plan.channel_columns.size(); ++c) {
                if (c < sensor.values.size() && sensor.values[c]) row.set(m_plan.channel_columns[c], *sensor.values[c]);
                else row.clear(m_plan.channel_columns[c]);
            }
        }
        m_after_gap = false;
        for (std::size_t s = 0; s < decoded.sensors.size(); ++s) add(m_pending.at(first + s), decoded.sensors[s].sensor);
    }

    // The placer settles in ticket order, and tickets follow file order: the row settled is the
    // first one waiting under a ticket, found by moving on from the last one settled.
    void settle(std::uint64_t ticket, const Placement& p) {
        m_settle_from = std::max(m_settle_from, m_pending.front_index());
        for (; m_settle_from < m_pending.back_index(); ++m_settle_from) {
            Pending& pending = m_pending.at(m_settle_from);
            if (pending.settled || pending.ticket != ticket) continue;
            place(pending, p);
            pending.settled = true;
            break;
        }
        flush();
    }

    void place(Pending& pending, const Placement& p) {
        TableRow& row = pending.row;
        if (p.utc_seconds) {
            const std::int64_t ms = std::llround(*p.utc_seconds * 1000.0) % kDayMs;
            row.set_text(column::Utc, m_utc_text.of(ms));
            // Only the GPX track writes a row's full UTC, and working out its date costs every row.
            if (pending.tick && m_options.format == ExportFormat::Gpx)
                if (const auto local = m_clock.at(*pending.tick)) row.utc_ms = utc_ms(*p.utc_seconds, *local);
        }
        if (p.fix) {
            if (p.fix->quality) row.set(column::FixQuality, static_cast<std::int64_t>(*p.fix->quality));
            if (p.fix->hdop) row.set(column::Hdop, *p.fix->hdop);
            if (p.fix->satellites) row.set(column::Satellites, static_cast<std::int64_t>(*p.fix->satellites));
            row.set(column::FixAge, p.fix_age_s);
        }
        if (!p.placed) {
            pending.flags |= NoFix;
            return;
        }
        const double per = m_metres_per;
        if (!p.geographic) {
            // A local grid's or a total station's position: easting and northing without a zone.
            row.set(column::Easting, p.easting / per);
            row.set(column::Northing, p.northing / per);
            return;
        }
        RowPlace place{p.easting, p.northing, p.latitude, p.longitude};
        if (m_layer.zone != 0 && (p.zone != m_layer.zone || p.southern != m_layer.south)) {
            const UtmPosition in_layer = transverse_mercator(p.latitude, p.longitude, m_layer.zone);
            place.easting = in_layer.easting;
            place.northing = in_layer.northing;
            if (m_layer.south && p.latitude >= 0.0) place.northing += kUtm.false_northing_south;
            if (!m_layer.south && p.latitude < 0.0) place.northing -= kUtm.false_northing_south;
        }
        row.set(column::Easting, place.easting / per);
        row.set(column::Northing, place.northing / per);
        row.set_kept_text(column::UtmZone, m_zone_text);
        row.set(column::Latitude, p.latitude);
        row.set(column::Longitude, p.longitude);
        row.place = place;
    }

    void set_flags(Pending& pending) {
        switch (pending.flags) {
        case AfterGap: pending.row.set_kept_text(m_columns.flag(), "after_gap"); break;
        case NoFix: pending.row.set_kept_text(m_columns.flag(), "no_fix"); break;
        case AfterGap | NoFix: pending.row.set_kept_text(m_columns.flag(), "after_gap|no_fix"); break;
        default: break;
        }
    }

    // Writes what is settled at the front, in file order.
    void flush() {
        while (!m_pending.empty() && m_pending.front().settled) {
            Pending& front = m_pending.front();
            if (front.line_start) {
                m_writer.start_line(front.line_name);
            } else {
                set_flags(front);
                m_writer.write_taking(front.row);
                ++m_rows;
            }
            m_pending.pop_front();
        }
    }

    const SurveyPlan& m_plan;
    const ExportOptions& m_options;
    const ExportColumns& m_columns;
    LayerZone m_layer;
    TextStore& m_texts;
    TableWriter& m_writer;
    RecordDecoder m_decoder = m_plan.decoder;  // its own: a decoder keeps what is in force
    DecodedRecord m_decoded;  // the reading being written, its storage kept for the next
    ReadingPlacer m_placer;
    std::string_view m_file_name;  // these three kept in m_texts
    std::string_view m_zone_text;  // "32N": the layer's zone, the same for every placed row
    std::string_view m_line_name;
    int m_line_number = 0;
    double m_station = 0.0;
    bool m_after_gap = false;
    LocalClock m_clock;
    TimeText m_local_text{TimeText::Date::Written};
    TimeText m_utc_text{TimeText::Date::None};
    double m_metres_per = metres_per(m_options.units);
    PendingRing m_pending;
    std::uint64_t m_settle_from = 0;  // no row before this one waits under a ticket
    std::uint64_t m_next_ticket = 0;  // the placer's number of the next reading
    std::uint64_t m_rows = 0;
};

}  // namespace

std::variant<SurveyPlan, std::string> plan_survey(const std::filesystem::path& path, ExportColumns& columns) {
    auto opened = SurveyReader::open(path);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    SurveyReader& reader = *std::get<std::unique_ptr<SurveyReader>>(opened);
    std::optional<RecordDecoder> decoder = record_decoder(reader.header().values);
    if (!decoder) return path.string() + ": no decoder for the instrument type of its header";
    reader.set_reading_shape({decoder->reading_kinds, decoder->sentence_family});
    SurveyPlan plan{path, reader.header(), *decoder, columns.add_channels(decoder->columns), std::nullopt};
    while (const auto item = reader.next()) {
        if (item->kind != ItemKind::Gps || !item->tick || !item->new_position) continue;
        plan.first_fix = read_recorded_fix(item->text, *item->tick, plan.header.values);
        if (plan.first_fix) break;
    }
    return plan;
}

SurveyOutcome export_survey(const SurveyPlan& plan, const ExportOptions& options, const ExportColumns& columns,
                            LayerZone layer, TextStore& texts, TableWriter& writer, const ExportProgress& progress) {
    SurveyOutcome outcome;
    auto opened = SurveyReader::open(plan.path);
    if (auto* error = std::get_if<std::string>(&opened)) {
        outcome.fault = *error;
        return outcome;
    }
    SurveyReader& reader = *std::get<std::unique_ptr<SurveyReader>>(opened);
    reader.set_reading_shape({plan.decoder.reading_kinds, plan.decoder.sentence_family});
    SurveyExport file(plan, options, columns, layer, texts, writer);
    const double size = static_cast<double>(std::max<std::uint64_t>(reader.size(), 1));
    std::uint64_t reported = 0;
    SurveyItem item;
    while (reader.next(item)) {
        file.item(item);
        if (progress && reader.position() - reported >= (1u << 20)) {
            reported = reader.position();
            progress(static_cast<double>(reported) / size);
        }
    }
    file.finish();
    if (progress) progress(1.0);
    outcome.rows = file.rows();
    outcome.fault = reader.fault();
    return outcome;
}

}  // namespace zel
