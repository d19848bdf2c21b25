#pragma once
// The answers of a run, in the order given: what the listener's hearing is estimated from.

#include <vector>

namespace tavolen {

enum class AnswerKind { Right, Wrong, DontKnow };

struct AnsweredQuestion {
    int frequency;  // Hz, as asked
    AnswerKind kind;
    bool operator==(const AnsweredQuestion&) const = default;
};

using AnswerList = std::vector<AnsweredQuestion>;

}  // namespace tavolen
