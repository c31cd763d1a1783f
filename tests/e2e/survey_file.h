#pragma once

// A GRAD601 data file read back record by record: its sentence families whole, its events.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zel::test {

// The GRAD601 data file a run writes below its device root; empty while there is none.
inline std::filesystem::path grad601_data_file(const std::filesystem::path& root) {
    // The run may be making or replacing its folders while we look: a step that fails ends the look
    // instead of throwing, and the caller looks again.
    std::error_code e;
    for (std::filesystem::recursive_directory_iterator it(root, e), end; !e && it != end; it.increment(e)) {
        if (it->path().extension() == ".601") return it->path();
    }
    return {};
}

// One sentence family: the sentence put together again and its trailer's counter and tick.
struct RecordedSentence {
    std::size_t first_record = 0;
    std::string sentence;
    long counter = 0;
    char flag = ' ';
    long tick = 0;
};

// The families of the given kind letters, in file order. Each continuation must follow a first
// or continuation record, and each family must close with its trailer.
inline std::vector<RecordedSentence> sentence_families(const std::vector<std::string>& records, char first,
                                                       char continuation, char trailer) {
    std::vector<RecordedSentence> found;
    bool open = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& r = records[i];
        if (r[0] == first) {
            EXPECT_FALSE(open) << "record " << i << " opens a family inside another";
            found.push_back({i, r.substr(1)});
            open = true;
        } else if (open && r[0] == continuation) {
            found.back().sentence += r.substr(1);
        } else if (open && r[0] == trailer) {
            RecordedSentence& s = found.back();
            s.sentence.erase(s.sentence.find_last_not_of(' ') + 1);
            s.counter = std::strtol(r.substr(1, 6).c_str(), nullptr, 10);
            s.flag = r[7];
            s.tick = std::strtol(r.substr(16, 10).c_str(), nullptr, 10);
            open = false;
        } else if (open) {
            ADD_FAILURE() << "record " << i << " (" << r << ") breaks into an unfinished family";
            open = false;
        }
    }
    EXPECT_FALSE(open) << "the last family has no trailer";
    return found;
}

// Where the event record with this text stands; records.size() when there is none.
inline std::size_t event_at(const std::vector<std::string>& records, const std::string& text) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i][0] == 'X' && records[i].substr(1, 11).starts_with(text)) return i;
    }
    return records.size();
}

}  // namespace zel::test
