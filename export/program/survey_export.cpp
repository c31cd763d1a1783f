#include "export/program/survey_export.h"

#include <cmath>
#include <deque>

#include "export/program/survey_time.h"
#include "gps/coordinates/utm.h"

namespace zel {

namespace {

bool is_gap_event(std::string_view text) { return text.starts_with("$PAUSED") || text.starts_with("$CONN"); }

class SurveyExport {
public:
    SurveyExport(const SurveyPlan& plan, const ExportOptions& options, const ExportColumns& columns, LayerZone layer,
                 TableWriter& writer)
        : m_plan(plan),
          m_options(options),
          m_columns(columns),
          m_layer(layer),
          m_writer(writer),
          m_placer(placer_settings(), [this](std::uint64_t ticket, const Placement& p) { settle(ticket, p); }),
          m_file_name(plan.path.filename().string()) {}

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
    // A row waiting for its placement, or the start of a line, in file order.
    struct Pending {
        std::optional<std::uint64_t> ticket;  // the placer's, for a row placed by it
        TableRow row;
        std::optional<std::string> line_start;
        bool settled = false;
    };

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
        m_line_name = line.name;
        m_station = line.start_station;
        m_clock.line_date(line.date);
        m_placer.break_track();
        m_after_gap = true;
        m_pending.push_back({std::nullopt, {}, line.name, true});
        flush();
    }

    TableRow row_at(std::optional<platform::Tick> tick, char kind) {
        TableRow row;
        row.cells.resize(m_columns.size());
        row.cells[column::File] = m_file_name;
        row.cells[column::Line] = m_line_name;
        row.cells[column::LineNumber] = static_cast<std::int64_t>(m_line_number);
        row.cells[column::Station] = m_station;
        if (tick) {
            row.cells[column::Tick] = static_cast<std::int64_t>(*tick);
            if (const auto local = m_clock.at(*tick)) row.cells[column::LocalTime] = local_time_text(*local);
        }
        row.cells[m_columns.kind()] = std::string(1, kind);
        return row;
    }

    void add(TableRow row, std::optional<platform::Tick> tick, int sensor) {
        if (!tick) {
            // Nothing to place it by: it is written as it stands, in its turn.
            row.cells[m_columns.flag()] = std::string("no_fix");
            m_pending.push_back({std::nullopt, std::move(row), std::nullopt, true});
            flush();
            return;
        }
        // The placer numbers readings in the order they come and may settle one at once, before
        // add_reading returns: the row waits under its number first.
        m_pending.push_back({m_next_ticket++, std::move(row), std::nullopt, false});
        m_placer.add_reading(*tick, sensor);
    }

    void note(const SurveyItem& item) {
        TableRow row = row_at(item.tick, item.record_kind);
        row.cells[m_columns.note()] = item.text;
        if (item.kind == ItemKind::Event && is_gap_event(item.text)) {
            m_placer.break_track();
            m_after_gap = true;
        }
        add(std::move(row), item.tick, 0);
    }

    void reading(const SurveyItem& item) {
        const DecodedRecord decoded = m_decoder.decode(item.text, item.record_kind);
        for (const SensorValues& sensor : decoded.sensors) {
            TableRow row = row_at(item.tick, item.record_kind);
            row.cells[column::Sensor] = static_cast<std::int64_t>(sensor.sensor + 1);
            for (std::size_t c = 0; c < sensor.values.size() && c < m_plan.channel_columns.size(); ++c)
                if (sensor.values[c]) row.cells[m_plan.channel_columns[c]] = *sensor.values[c];
            row.cells[m_columns.marker()] = static_cast<std::int64_t>(decoded.marker);
            if (m_after_gap) row.cells[m_columns.flag()] = std::string("after_gap");
            add(std::move(row), item.tick, sensor.sensor);
        }
        if (!decoded.sensors.empty()) m_after_gap = false;
    }

    void settle(std::uint64_t ticket, const Placement& p) {
        for (Pending& pending : m_pending) {
            if (pending.ticket == ticket && !pending.settled) {
                place(pending.row, p);
                pending.settled = true;
                break;
            }
        }
        flush();
    }

    void place(TableRow& row, const Placement& p) {
        if (p.utc_seconds) {
            row.cells[column::Utc] = time_of_day_text(std::llround(*p.utc_seconds * 1000.0) % kDayMs);
            if (const auto* tick = std::get_if<std::int64_t>(&row.cells[column::Tick]))
                if (const auto local = m_clock.at(static_cast<platform::Tick>(*tick)))
                    row.utc_ms = utc_ms(*p.utc_seconds, *local);
        }
        if (p.fix) {
            if (p.fix->quality) row.cells[column::FixQuality] = static_cast<std::int64_t>(*p.fix->quality);
            if (p.fix->hdop) row.cells[column::Hdop] = *p.fix->hdop;
            if (p.fix->satellites) row.cells[column::Satellites] = static_cast<std::int64_t>(*p.fix->satellites);
            row.cells[column::FixAge] = p.fix_age_s;
        }
        if (!p.placed) {
            append_flag(row, "no_fix");
            return;
        }
        const double per = metres_per(m_options.units);
        if (!p.geographic) {
            // A local grid's or a total station's position: easting and northing without a zone.
            row.cells[column::Easting] = p.easting / per;
            row.cells[column::Northing] = p.northing / per;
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
        row.cells[column::Easting] = place.easting / per;
        row.cells[column::Northing] = place.northing / per;
        row.cells[column::UtmZone] = std::to_string(m_layer.zone) + (m_layer.south ? "S" : "N");
        row.cells[column::Latitude] = p.latitude;
        row.cells[column::Longitude] = p.longitude;
        row.place = place;
    }

    void append_flag(TableRow& row, std::string_view flag) {
        std::string* text = std::get_if<std::string>(&row.cells[m_columns.flag()]);
        if (text == nullptr) row.cells[m_columns.flag()] = std::string(flag);
        else *text += "|" + std::string(flag);
    }

    // Writes what is settled at the front, in file order.
    void flush() {
        while (!m_pending.empty() && m_pending.front().settled) {
            Pending& front = m_pending.front();
            if (front.line_start) {
                m_writer.start_line(*front.line_start);
            } else {
                m_writer.write(front.row);
                ++m_rows;
            }
            m_pending.pop_front();
        }
    }

    const SurveyPlan& m_plan;
    const ExportOptions& m_options;
    const ExportColumns& m_columns;
    LayerZone m_layer;
    TableWriter& m_writer;
    RecordDecoder m_decoder = m_plan.decoder;  // its own: a decoder keeps what is in force
    ReadingPlacer m_placer;
    std::string m_file_name;
    std::string m_line_name;
    int m_line_number = 0;
    double m_station = 0.0;
    bool m_after_gap = false;
    LocalClock m_clock;
    std::deque<Pending> m_pending;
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
                            LayerZone layer, TableWriter& writer, const ExportProgress& progress) {
    SurveyOutcome outcome;
    auto opened = SurveyReader::open(plan.path);
    if (auto* error = std::get_if<std::string>(&opened)) {
        outcome.fault = *error;
        return outcome;
    }
    SurveyReader& reader = *std::get<std::unique_ptr<SurveyReader>>(opened);
    reader.set_reading_shape({plan.decoder.reading_kinds, plan.decoder.sentence_family});
    SurveyExport file(plan, options, columns, layer, writer);
    const double size = static_cast<double>(std::max<std::uint64_t>(reader.size(), 1));
    std::uint64_t reported = 0;
    while (const auto item = reader.next()) {
        file.item(*item);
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
