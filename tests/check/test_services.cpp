// The real services: all six are present, the draws stay in the C generator's range and the
// output's rate is not known (nothing is refused for it).

#include <cstdlib>

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

TEST(RealServices, AreAllPresentAndDrawFromRand)
{
    const CheckServices real = CheckServices::Real();
    ASSERT_TRUE(real.play && real.pause && real.seed && real.random && real.buildSequence && real.outputRate);
    real.seed();
    real.pause(std::chrono::milliseconds{0});
    for (int k = 0; k < 1000; ++k) {
        const int value = real.random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RAND_MAX);
    }
    EXPECT_EQ(real.outputRate(), 0) << "the rate is not asked of the output yet";
}

}  // namespace
}  // namespace tavolen::testing
