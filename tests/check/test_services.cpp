// The real services: all six are present and the draws stay in the C generator's range.

#include <cstdlib>

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

TEST(RealServices, AreAllPresentAndDrawFromRand)
{
    const CheckServices real = CheckServices::Real();
    ASSERT_TRUE(real.play && real.pause && real.seed && real.random && real.buildSequence && real.output);
    real.seed();
    real.pause(std::chrono::milliseconds{0});
    for (int k = 0; k < 1000; ++k) {
        const int value = real.random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RAND_MAX);
    }
}

}  // namespace
}  // namespace tavolen::testing
