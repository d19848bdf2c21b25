// Run with LD_LIBRARY_PATH leading to a libpulse.so.0 that has none of libpulse's functions: the
// PulseAudio back end then counts as absent, and ALSA's default device answers and plays instead.
#include <gtest/gtest.h>

#include "playback_checks.h"
#include "sound/PlayImage.h"

namespace tavolen::playback_test {
namespace {

TEST(WithoutLibpulse, AlsaNamesItsRateAndPlays)
{
    TempFolder dir;
    WriteText(dir.path() / "null.conf", "pcm.!default {\n  type null\n}\n");
    const ScopedEnv alsa("ALSA_CONFIG_PATH", (dir.path() / "null.conf").string());
    EXPECT_EQ(OutputSampleRate(), std::optional<std::uint32_t>(48000));
    EXPECT_EQ(PlayImage(PatternImage(4800, 7)), PlayOutcome::Played);
}

}  // namespace
}  // namespace tavolen::playback_test
