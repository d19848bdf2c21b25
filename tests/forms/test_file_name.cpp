// An extension is added to a file name without one, and only to the name, not its folder.

#include <gtest/gtest.h>

#include "forms/FileName.h"

namespace {

TEST(FileName, GetsTheExtensionOnlyWhenTheNameHasNone)
{
    const struct {
        const char* typed;
        const char* written;
    } names[] = {
        {"/tmp/tone", "/tmp/tone.wav"},
        {"/tmp/tone.wav", "/tmp/tone.wav"},
        {"/tmp/TONE.WAV", "/tmp/TONE.WAV"},
        {"/tmp/tone.raw", "/tmp/tone.raw"},
        {"/tmp/.hidden", "/tmp/.hidden.wav"},
        {"/tmp/dir.d/tone", "/tmp/dir.d/tone.wav"},
        {"tone", "tone.wav"},
        {"/tmp/音 440", "/tmp/音 440.wav"},
        {"/tmp/a.", "/tmp/a."},
    };
    for (const auto& n : names)
        EXPECT_EQ(tavolen::forms::WithExtension(n.typed, "wav"), n.written) << n.typed;
}

}  // namespace
