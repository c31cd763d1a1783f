/*
 * Builds the data file's folder, proposed name and base name. The folder joins the storage
 * location with the type's data folder. The proposal is a month-day-hour stem plus the first free
 * letter. The base name is cut from the path the operator chose, in single bytes.
 */
#include "app/data_file/file_naming.h"

#include "core/catalogue/catalogue.h"
#include "core/records/record_fields.h"
#include "core/records/single_byte_text.h"

namespace zel {

namespace {

std::string_view storage_folder(platform::StorageLocation storage) {
    // Any location other than Storage maps to "My Documents".
    return storage == platform::StorageLocation::Storage ? "Storage" : "My Documents";
}

// Pads with zeros to two digits, so 9 gives "09".
std::string two_digits(int value) { return record_fields::integer(value, 2, record_fields::Padding::Zeros); }

// For example, "Storage\DATAZEL601", "120914", 'B' and "601" give
// "Storage\DATAZEL601\120914B.601".
std::string in_folder(std::string_view folder_path, std::string_view stem, char letter, std::string_view extension) {
    std::string path(folder_path);
    path += '\\';
    path += stem;
    path += letter;
    path += '.';
    path += extension;
    return path;
}

}  // namespace

std::optional<std::string> data_folder_path(const BuildConfig& build, platform::StorageLocation storage) {
    const std::optional<std::string_view> folder = data_folder(build);
    if (!folder) return std::nullopt;
    std::string path(storage_folder(storage));
    path += '\\';
    path += *folder;
    return path;
}

std::string dialog_folder(std::string_view folder_path) {
    std::string shown = "\\";
    shown += folder_path;
    shown += '\\';
    return shown;
}

std::string proposal_stem(const platform::LocalTime& time) {
    // Month 12, day 9 and hour 14 give "120914".
    return two_digits(time.month) + two_digits(time.day) + two_digits(time.hour);
}

std::string propose_name(const platform::DeviceFiles& files, std::string_view folder_path,
                         std::string_view extension, const platform::LocalTime& time) {
    (void)files.create_folder(folder_path);  // a folder that cannot be made shows up at creation
    const std::string stem = proposal_stem(time);
    // Letters are tried in order, and the first one without a file wins. For example, when only
    // "120914A.601" exists the result is "120914B".
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (!files.file_exists(in_folder(folder_path, stem, letter, extension))) return stem + letter;
    return in_folder(folder_path, stem, 'Z', extension);
}

std::string base_name_of(std::string_view path) {
    // Either separator counts. With no separator, the whole path is taken as the name.
    const std::size_t separator = path.find_last_of("\\/");
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    // The name is cut at the first point, so "a.b.601" gives "a". With no point, find returns npos
    // and the whole name is kept.
    name = name.substr(0, name.find('.'));
    return to_single_byte(name);
}

}  // namespace zel
