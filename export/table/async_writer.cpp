#include "export/table/async_writer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zel {

namespace {

// A few batches in flight keep both threads busy; a few thousand rows each make the handing over rare.
constexpr std::size_t kBatchEntries = 2048;
constexpr std::size_t kBatches = 4;

struct Entry {
    bool line_start = false;
    std::string line_name;
    TableRow row;
};

struct Batch {
    std::vector<Entry> entries{kBatchEntries};
    std::size_t size = 0;
};

class AsyncWriter final : public TableWriter {
public:
    explicit AsyncWriter(std::unique_ptr<TableWriter> writer) : m_writer(std::move(writer)) {
        for (std::size_t i = 0; i + 1 < kBatches; ++i) m_free.push_back(std::make_unique<Batch>());
        m_filling = std::make_unique<Batch>();
        m_thread = std::thread([this] { run(); });
    }

    ~AsyncWriter() override {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    AsyncWriter(const AsyncWriter&) = delete;
    AsyncWriter& operator=(const AsyncWriter&) = delete;

    void start_line(std::string_view name) override {
        Entry& entry = next_entry();
        entry.line_start = true;
        entry.line_name.assign(name);
    }

    void write(const TableRow& row) override {
        Entry& entry = next_entry();
        entry.line_start = false;
        entry.row = row;  // into storage kept from the batch's earlier rounds
    }

    void write_taking(TableRow& row) override {
        Entry& entry = next_entry();
        entry.line_start = false;
        swap(entry.row, row);
    }

    void finish() override {
        if (m_filling && m_filling->size > 0) hand_over();
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
        if (m_error) std::rethrow_exception(m_error);
    }

private:
    Entry& next_entry() {
        if (m_filling->size == kBatchEntries) hand_over();
        return m_filling->entries[m_filling->size++];
    }

    // The full batch goes to the writing thread; the next one to fill is a free one, once there is one.
    void hand_over() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_free.empty() || m_error; });
        if (m_error) std::rethrow_exception(m_error);
        m_full.push_back(std::move(m_filling));
        m_filling = std::move(m_free.front());
        m_free.pop_front();
        lock.unlock();
        m_changed.notify_all();
    }

    void run() {
        for (;;) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stop || m_finishing || !m_full.empty(); });
                if (m_stop) return;
                if (m_full.empty()) break;  // finishing, and all is written
                batch = std::move(m_full.front());
                m_full.pop_front();
            }
            if (!m_failed) write_batch(*batch);
            batch->size = 0;
            {
                const std::lock_guard lock(m_mutex);
                m_free.push_back(std::move(batch));
            }
            m_changed.notify_all();
        }
        if (!m_failed) attempt([this] { m_writer->finish(); });
    }

    void write_batch(const Batch& batch) {
        attempt([&] {
            for (std::size_t i = 0; i < batch.size; ++i) {
                const Entry& entry = batch.entries[i];
                if (entry.line_start) m_writer->start_line(entry.line_name);
                else m_writer->write(entry.row);
            }
        });
    }

    // After a failure nothing more is written: the caller hears of it at its next hand-over.
    template <class Work>
    void attempt(Work work) {
        try {
            work();
        } catch (...) {
            m_failed = true;
            const std::lock_guard lock(m_mutex);
            m_error = std::current_exception();
        }
        if (m_failed) m_changed.notify_all();
    }

    std::unique_ptr<TableWriter> m_writer;
    std::unique_ptr<Batch> m_filling;  // the caller's
    bool m_failed = false;             // the writing thread's own
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex:
    std::deque<std::unique_ptr<Batch>> m_full;
    std::deque<std::unique_ptr<Batch>> m_free;
    std::exception_ptr m_error;
    bool m_finishing = false;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is in place
};

}  // namespace

std::unique_ptr<TableWriter> make_async_writer(std::unique_ptr<TableWriter> writer) {
    return std::make_unique<AsyncWriter>(std::move(writer));
}

}  // namespace zel
