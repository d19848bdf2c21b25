#pragma once
// Which ear a check is for. Both plays every sound on both channels; one ear plays it on that
// ear's channel alone, the other channel silent.

namespace tavolen {

enum class Ear { Both, Left, Right };

}  // namespace tavolen
