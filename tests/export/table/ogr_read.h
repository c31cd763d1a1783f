/*
 * Opens exported files read-only as GDAL vector datasets and gathers a layer's features, so the
 * tests check output through the library that reads these formats.
 */
#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <vector>

// Reading an exported file back through OGR.
namespace zel::test {

inline GDALDatasetUniquePtr open_vector(const std::filesystem::path& path) {
    GDALAllRegister();
    return GDALDatasetUniquePtr(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
}

inline std::vector<OGRFeatureUniquePtr> features_of(OGRLayer& layer) {
    std::vector<OGRFeatureUniquePtr> features;
    // Rewinds first, so a layer that was read earlier still yields all of its features.
    layer.ResetReading();
    for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature; feature.reset(layer.GetNextFeature())) {
        features.push_back(std::move(feature));
    }
    return features;
}

}  // namespace zel::test
