#pragma once
// The history as CSV: one row per answered question with its run's fields repeated, a header
// row, RFC 4180 quoting and CRLF line ends, UTF-8, numbers as the C locale writes them whatever
// the user's locale, times in ISO 8601 UTC. Every text and time is quoted; an empty field without
// quotes is a fact the run did not know.

#include <string>
#include <vector>

#include "history/HistoryStore.h"

namespace tavolen::history {

std::string CsvText(const std::vector<RunRecord>& runs);

// One text field, always quoted, so that no value can break its row. One that starts as a
// spreadsheet formula does (= + - @ tab CR) gets a leading ' so that it stays text.
std::string CsvField(const std::string& value);

}  // namespace tavolen::history
