/*
 * Builds the whole export in memory as one string. CsvText formats a run's fields once and puts
 * them in front of each of that run's answers, while Number, Optional and CsvField turn single
 * values into text. Columns are matched by position only, so kHeader and the two concatenations in
 * CsvText have to change together.
 */
#include "history/CsvExport.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tavolen::history {
namespace {

// The first 16 names, up to no_estimate, belong to runFields; the last 7, from question on, are
// filled in per answer.
constexpr const char* kHeader =
    "run,run_started,run_ended,program_version,output_name,output_rate_hz,volume,ear,kind,highest_hz,rate_trials,"
    "rate_correct,estimate_hz,estimate_low_hz,estimate_high_hz,no_estimate,question,answered_at,frequency_hz,tones,"
    "pattern,answer,right";

// to_chars is locale-independent and gives the shortest text that reads back to the same value.
template <typename T>
std::string Number(T value)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // A value that does not fit the buffer gives an empty string rather than a partial number.
    return std::string(text, ec == std::errc() ? end : text);
}

template <typename T>
std::string Optional(const std::optional<T>& value)
{
    if (!value)
        return {};
    // Text goes through CsvField, so a known but empty string is written as "" and stays distinct
    // from a missing one, which leaves nothing between its commas.
    if constexpr (std::is_same_v<T, std::string>)
        return CsvField(*value);
    else
        return Number(*value);
}

}  // namespace

std::string CsvField(const std::string& value)
{
    // A spreadsheet takes a field that starts with one of these for a formula and runs it.
    const bool formula = !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
    // The apostrophe goes inside the quotes: =1+2 is written as "'=1+2".
    std::string quoted = formula ? "\"'" : "\"";
    for (char c : value) {
        // A quote within the value is doubled, so a"b becomes "a""b" and does not end the field
        // early.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvText(const std::vector<RunRecord>& runs)
{
    std::string csv = std::string(kHeader) + "\r\n";
    for (const RunRecord& record : runs) {
        const RunSummary& run = record.run;
        const std::string runFields = Number(run.id) + ',' + CsvField(run.started) + ',' + CsvField(run.ended) + ',' +
                                      CsvField(run.setting.programVersion) + ',' + Optional(run.setting.outputName) +
                                      ',' + Optional(run.setting.outputRate) + ',' + Number(run.setting.volume) + ',' +
                                      Optional(run.setting.ear) + ',' + Optional(run.setting.kind) + ',' +
                                      Number(run.figures.highest) + ',' + Number(run.figures.rateTrials) + ',' +
                                      Number(run.figures.rateCorrect) + ',' + Optional(run.figures.estimate) + ',' +
                                      Optional(run.figures.estimateLow) + ',' + Optional(run.figures.estimateHigh) +
                                      ',' + Optional(run.figures.noEstimate);
        // A run without answers adds no row, so it does not appear in the export at all.
        for (const AnsweredQuestion& answer : record.answers) {
            csv += runFields + ',' + Number(answer.number) + ',' + CsvField(answer.answeredAt) + ',' +
                   Number(answer.frequency) + ',' + Number(answer.tones) + ',' + CsvField(answer.pattern) + ',' +
                   (answer.answer == kDontKnow ? std::string("dont_know") : Number(answer.answer)) + ',' +
                   (answer.right ? "1" : "0") + "\r\n";
        }
    }
    return csv;
}

}  // namespace tavolen::history
