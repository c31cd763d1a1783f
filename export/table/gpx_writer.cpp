#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// GPX 1.1 of the walked track: one track, a segment per survey line, a point per row that has a
// place. The format is small and fixed, so it is written as text and may go to a stream.
namespace zel {

namespace {

// About a millimetre on the ground.
constexpr int kDegreeDecimals = 8;

std::string xml_text(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// "2023-11-14T22:13:20.123Z"
std::string iso_utc(std::int64_t utc_ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds{utc_ms}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

class GpxWriter final : public TableWriter {
public:
    GpxWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema) {
        m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<gpx version=\"1.1\" creator=\"zel-export\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                 "<trk>\n"
                 "  <name>"
              << xml_text(schema.layer_name) << "</name>\n";
    }

    // The segment opens at the line's first point, so a line walked without a position leaves
    // no empty segment.
    void start_line(std::string_view) override { close_segment(); }

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        if (!row.place || !std::isfinite(row.place->latitude) || !std::isfinite(row.place->longitude)) return;
        if (!m_segment_open) {
            m_out << "  <trkseg>\n";
            m_segment_open = true;
        }
        m_out << "    <trkpt lat=\"" << real_text(row.place->latitude, kDegreeDecimals) << "\" lon=\""
              << real_text(row.place->longitude, kDegreeDecimals) << "\">";
        if (row.utc_ms) m_out << "<time>" << iso_utc(*row.utc_ms) << "</time>";
        m_out << "</trkpt>\n";
    }

    void finish() override {
        close_segment();
        m_out << "</trk>\n</gpx>\n";
        finish_text(m_out);
    }

private:
    void close_segment() {
        if (m_segment_open) m_out << "  </trkseg>\n";
        m_segment_open = false;
    }

    std::ostream& m_out;
    TableSchema m_schema;
    bool m_segment_open = false;
};

}  // namespace

std::unique_ptr<TableWriter> make_gpx_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<GpxWriter>(out, schema);
}

}  // namespace zel
