#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// GeoJSON, GeoPackage and KML through GDAL/OGR: a point feature per row with a place, a feature
// without geometry per row without one, the columns as the layer's fields.
namespace zel {

namespace {

// The coordinates a format's geometry takes from a row's place.
enum class PlaceFrame {
    Utm,    // easting and northing in the schema's zone
    Wgs84,  // longitude and latitude
};

struct GdalFormat {
    ExportFormat format;
    const char* driver;
    PlaceFrame frame;
};

constexpr GdalFormat kGdalFormats[] = {
    {ExportFormat::GeoJson, "GeoJSON", PlaceFrame::Utm},
    {ExportFormat::GeoPackage, "GPKG", PlaceFrame::Utm},
    {ExportFormat::Kml, "KML", PlaceFrame::Wgs84},
};

// One transaction per so many features: a GeoPackage written a feature per transaction is
// hundreds of times slower, and one transaction for the whole survey holds its journal open.
constexpr std::size_t kFeaturesPerTransaction = 10000;

void register_gdal_drivers() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

// GDAL reports failures through its error handler, which prints them; here they become an
// ExportError carrying GDAL's last message instead. The handler is per thread, so it is pushed
// for each call into the writer rather than once.
class QuietGdalErrors {
public:
    QuietGdalErrors() {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietGdalErrors() { CPLPopErrorHandler(); }
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;
};

ExportError gdal_failure(const std::string& what) {
    const std::string detail = CPLGetLastErrorMsg();
    return ExportError(detail.empty() ? what : what + ": " + detail);
}

OGRFieldType field_type(ColumnType type) {
    switch (type) {
    case ColumnType::Text: return OFTString;
    case ColumnType::Integer: return OFTInteger64;
    case ColumnType::Real: return OFTReal;
    }
    return OFTString;
}

class GdalWriter final : public TableWriter {
public:
    GdalWriter(const GdalFormat& format, const std::filesystem::path& out, const TableSchema& schema)
        : m_format(format), m_path(out.string()), m_schema(schema) {
        QuietGdalErrors quiet;
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver);
        if (driver == nullptr) throw ExportError(std::string("GDAL has no ") + format.driver + " driver");
        // Some drivers refuse to create over an existing file; the file is to be replaced anyway.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(out, ignored)) std::filesystem::remove(out, ignored);
        m_dataset.reset(driver->Create(m_path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!m_dataset) throw gdal_failure("cannot create " + m_path);
        create_layer();
        m_in_transaction = m_dataset->StartTransaction() == OGRERR_NONE;
    }

    ~GdalWriter() override {
        QuietGdalErrors quiet;
        m_feature.reset();
        m_dataset.reset();
    }

    void start_line(std::string_view) override {}

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        QuietGdalErrors quiet;
        // One feature serves every row: each row sets or clears every field and the geometry, and the
        // layer gives it a new id each time.
        if (!m_feature) m_feature.reset(OGRFeature::CreateFeature(m_layer->GetLayerDefn()));
        OGRFeature& feature = *m_feature;
        feature.SetFID(OGRNullFID);
        for (std::size_t i = 0; i < row.size(); ++i) set_field(feature, m_field_index[i], row, row[i]);
        feature.SetGeometryDirectly(nullptr);
        if (row.place) {
            OGRPoint point = m_format.frame == PlaceFrame::Utm ? OGRPoint(row.place->easting, row.place->northing)
                                                               : OGRPoint(row.place->longitude, row.place->latitude);
            // A place that is not a number has no point; JSON could not even hold it.
            if (std::isfinite(point.getX()) && std::isfinite(point.getY())) feature.SetGeometry(&point);
        }
        if (m_layer->CreateFeature(&feature) != OGRERR_NONE) throw gdal_failure("cannot write to " + m_path);
        if (m_in_transaction && ++m_features_in_transaction == kFeaturesPerTransaction) {
            commit();
            m_in_transaction = m_dataset->StartTransaction() == OGRERR_NONE;
        }
    }

    void finish() override {
        if (!m_dataset) return;
        QuietGdalErrors quiet;
        if (m_in_transaction) commit();
        m_feature.reset();
        GDALClose(m_dataset.release());
        if (CPLGetLastErrorType() >= CE_Failure) throw gdal_failure("cannot finish " + m_path);
    }

private:
    void create_layer() {
        OGRSpatialReference srs;
        const int epsg = m_format.frame == PlaceFrame::Utm ? m_schema.epsg : 4326;
        if (epsg != 0 && srs.importFromEPSG(epsg) != OGRERR_NONE) {
            throw gdal_failure("EPSG:" + std::to_string(epsg) + " is not a coordinate system GDAL knows");
        }
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);  // x is easting or longitude
        m_layer = m_dataset->CreateLayer(m_schema.layer_name.c_str(), epsg != 0 ? &srs : nullptr, wkbPoint, nullptr);
        if (m_layer == nullptr) throw gdal_failure("cannot create the layer in " + m_path);
        for (const TableColumn& column : m_schema.columns) {
            OGRFieldDefn field(column.name.c_str(), field_type(column.type));
            if (m_layer->CreateField(&field) != OGRERR_NONE) {
                throw gdal_failure("cannot create the field \"" + column.name + "\" in " + m_path);
            }
            // Not the column's own index: a layer may bring fields of its own (KML's name and
            // description come first).
            m_field_index.push_back(m_layer->GetLayerDefn()->GetFieldCount() - 1);
        }
    }

    // A Real that is not a number has no value, as in the text formats.
    static void set_field(OGRFeature& feature, int index, const TableRow& row, const Cell& cell) {
        switch (cell.kind) {
        case Cell::Kind::Integer: feature.SetField(index, static_cast<GIntBig>(cell.integer)); return;
        case Cell::Kind::Real:
            if (std::isfinite(cell.real)) feature.SetField(index, cell.real);
            else feature.SetFieldNull(index);
            return;
        case Cell::Kind::Text: feature.SetField(index, std::string(row.text(cell)).c_str()); return;
        case Cell::Kind::Empty: feature.SetFieldNull(index); return;
        }
    }

    void commit() {
        m_in_transaction = false;
        m_features_in_transaction = 0;
        if (m_dataset->CommitTransaction() != OGRERR_NONE) throw gdal_failure("cannot write to " + m_path);
    }

    const GdalFormat& m_format;
    std::string m_path;
    TableSchema m_schema;
    GDALDatasetUniquePtr m_dataset;
    OGRLayer* m_layer = nullptr;
    OGRFeatureUniquePtr m_feature;  // written for each row in turn
    std::vector<int> m_field_index;  // of each column in the layer's features
    bool m_in_transaction = false;
    std::size_t m_features_in_transaction = 0;
};

}  // namespace

std::unique_ptr<TableWriter> make_gdal_writer(ExportFormat format, const std::filesystem::path& out,
                                              const TableSchema& schema) {
    for (const GdalFormat& gdal_format : kGdalFormats) {
        if (gdal_format.format != format) continue;
        register_gdal_drivers();
        return std::make_unique<GdalWriter>(gdal_format, out, schema);
    }
    throw std::invalid_argument("not a format written through GDAL");
}

}  // namespace zel
