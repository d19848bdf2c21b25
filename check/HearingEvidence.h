#pragma once
// Whether a run's answers show that the listener heard tones at all: no limit is shown to a
// listener whose answers could as well be guesses.

#include <span>

#include "check/Answers.h"

namespace tavolen {

// True when the counts answered (not "don't know") hold more right ones than guessing among five
// would give in more than 1 % of runs.
bool HasEvidenceOfHearing(std::span<const AnsweredQuestion> answers);

}  // namespace tavolen
