/*
 * Ties a run's services to real playback, a blocking sleep and the C library's clock-seeded
 * generator.
 */
#include <cstdlib>
#include <ctime>
#include <thread>

#include "check/CheckRun.h"
#include "sound/PlayImage.h"

namespace tavolen {

CheckServices CheckServices::Real()
{
    // Designated initialisers must follow the members' declaration order.
    return CheckServices{
        .play = PlayImage,
        .pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
        .seed = [] { std::srand(static_cast<unsigned>(std::time(nullptr))); },
        .random = [] { return std::rand(); },
        .buildSequence = BuildCheckSequence,
        .output = [] { return DescribeOutput(); },
    };
}

}  // namespace tavolen
