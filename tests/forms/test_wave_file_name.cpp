// ".wav" is added to a file name without an extension, and only to the name, not its folder.

#include <gtest/gtest.h>

#include "forms/WaveFileName.h"

namespace {

TEST(WaveFileName, GetsWavOnlyWhenTheNameHasNoExtension)
{
    const struct {
        const char* typed;
        const char* written;
    } names[] = {
        {"/tmp/tone", "/tmp/tone.wav"},         {"/tmp/tone.wav", "/tmp/tone.wav"},
        {"/tmp/TONE.WAV", "/tmp/TONE.WAV"},     {"/tmp/tone.raw", "/tmp/tone.raw"},
        {"/tmp/.hidden", "/tmp/.hidden.wav"},   {"/tmp/dir.d/tone", "/tmp/dir.d/tone.wav"},
        {"tone", "tone.wav"},                   {"/tmp/音 440", "/tmp/音 440.wav"},
        {"/tmp/a.", "/tmp/a."},
    };
    for (const auto& n : names)
        EXPECT_EQ(tavolen::forms::WithWaveExtension(n.typed), n.written) << n.typed;
}

}  // namespace
