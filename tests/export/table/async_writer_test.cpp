#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/table/async_writer.h"
#include "tests/export/table/sample_table.h"

namespace zel {
namespace {

// Enough rows and lines for many batches, each row's texts of its own length so that a row
// reusing an earlier row's storage would show the earlier one's text. Every other row is handed
// over to be taken, as the export hands its rows, and built again in what is left.
void write_many(TableWriter& writer) {
    TableRow reused;
    for (std::int64_t n = 0; n < 10'000; ++n) {
        if (n % 777 == 0) writer.start_line("L " + std::to_string(n));
        const std::string note(static_cast<std::size_t>(n % 13), 'x');
        if (n % 2 == 0) {
            writer.write({{"L", n, static_cast<double>(n) / 8.0, n % 5 == 0 ? CellValue{} : CellValue{note}}, {}, {}});
            continue;
        }
        reused.reset(4);
        reused.set_text(0, "L");
        reused.set(1, n);
        reused.set(2, static_cast<double>(n) / 8.0);
        if (n % 5 != 0) reused.set_text(3, note);
        writer.write_taking(reused);
    }
    writer.finish();
}

TEST(AsyncWriter, WritesWhatTheWriterItCarriesWritesInTheSameOrder) {
    for (const ExportFormat format : {ExportFormat::Xyz, ExportFormat::Csv}) {
        std::ostringstream direct;
        write_many(*make_text_table_writer(format, direct, test::sample_schema()));
        std::ostringstream through;
        write_many(*make_async_writer(make_text_table_writer(format, through, test::sample_schema())));
        EXPECT_EQ(through.str(), direct.str());
    }
}

// Fails at a given row, or when finishing.
class FailingWriter final : public TableWriter {
public:
    explicit FailingWriter(std::int64_t failing_row) : m_failing_row(failing_row) {}
    void start_line(std::string_view) override {}
    void write(const TableRow&) override {
        if (m_rows++ == m_failing_row) throw ExportError("cannot write row " + std::to_string(m_failing_row));
    }
    void finish() override {
        if (m_failing_row < 0) throw ExportError("cannot finish");
    }

private:
    std::int64_t m_failing_row;
    std::int64_t m_rows = 0;
};

std::string failure_of(std::int64_t failing_row, std::int64_t rows) {
    auto writer = make_async_writer(std::make_unique<FailingWriter>(failing_row));
    try {
        for (std::int64_t n = 0; n < rows; ++n) writer->write({{n}, {}, {}});
        writer->finish();
    } catch (const ExportError& e) {
        return e.what();
    }
    return "";
}

TEST(AsyncWriter, TheWritersFailureReachesTheCaller) {
    EXPECT_EQ(failure_of(3, 10), "cannot write row 3");            // heard at finish
    EXPECT_EQ(failure_of(3, 1'000'000), "cannot write row 3");     // heard at a later write
    EXPECT_EQ(failure_of(50'000, 100'000), "cannot write row 50000");
    EXPECT_EQ(failure_of(-1, 10), "cannot finish");
    EXPECT_EQ(failure_of(20, 10), "");
}

TEST(AsyncWriter, AStreamThatRefusesIsReportedAtFinish) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    auto writer = make_async_writer(make_text_table_writer(ExportFormat::Csv, out, test::sample_schema()));
    EXPECT_THROW(test::write_sample(*writer), ExportError);
}

}  // namespace
}  // namespace zel
