#pragma once
// The history as CSV: one row per answered question with its run's fields repeated, a header
// row, RFC 4180 quoting and CRLF line ends, UTF-8, numbers as the C locale writes them whatever
// the user's locale, times in ISO 8601 UTC. Empty fields are facts the run did not know.

#include <string>
#include <vector>

#include "history/HistoryStore.h"

namespace tavolen::history {

std::string CsvText(const std::vector<RunRecord>& runs);

// One field, quoted when it holds a comma, a quote, a line break or surrounding space.
std::string CsvField(const std::string& value);

}  // namespace tavolen::history
