#pragma once

#include <string_view>

#include "core/build_config.h"
#include "core/catalogue/catalogue.h"
#include "core/records/header_records.h"

namespace zel::test {

// The header a build writes at the top of a new survey file with GPS on and two sensors: what the
// export's tests and benchmarks start their surveys with. The header keeps a view of the base
// name, so it must outlive the header (a literal does).
inline HeaderValues survey_header(const BuildConfig& build, std::string_view base_name, double reading_interval_s) {
    HeaderValues header;
    header.type = build.type;
    header.header_tag = header_tag(build, 0).value_or("");
    header.version_digits = header_version_digits(build).value_or("");
    header.gps_enabled = true;
    header.sensor_count = 2;
    header.base_name = base_name;
    header.reading_interval_s = reading_interval_s;
    return header;
}

}  // namespace zel::test
