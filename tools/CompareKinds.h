#pragma once
// The table that sets the staircase and the precise check side by side on the same simulated
// listeners (tavolen_simulate --compare).

namespace tavolen::sim {

// Prints it to standard output, `runs` seeded runs per case and kind, on `threads` threads.
int PrintKindComparison(int runs, int threads);

}  // namespace tavolen::sim
