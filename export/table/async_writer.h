#pragma once

#include <memory>

#include "export/table/table_writer.h"

// A writer whose rows are formatted and written on a thread of its own, while the caller's thread
// goes on reading and placing the rows after them. Rows pass in batches through a small bounded
// queue whose storage is reused, so memory stays flat whatever the survey's size. A failure of
// the writer reaches the caller as the same exception, from a later call or from finish().
namespace zel {

std::unique_ptr<TableWriter> make_async_writer(std::unique_ptr<TableWriter> writer);

}  // namespace zel
