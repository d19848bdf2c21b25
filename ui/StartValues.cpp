#include "ui/StartValues.h"

#include "res/Strings.h"
#include "settings/EarSetting.h"
#include "sound/CheckSounds.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"
#include "ui/VolumeDialog.h"

namespace tavolen::ui {
namespace {

using namespace res;

constexpr int kStartVolume = 9000;

}  // namespace

StartValues StartValues::Gather(EarPlayer playToEar)
{
    const bool realOutput = !playToEar;
    if (realOutput)
        playToEar = PlayImageToEarInUi;
    StartValues start;
    start.sequence = WaveImage::Allocate(kTwoSecondCapacity);
    if (start.sequence)
        start.correct = WaveImage::Allocate(kChimeCapacity);
    if (start.correct)
        start.wrong = WaveImage::Allocate(kBuzzCapacity);
    if (!start.wrong) {
        ShowNotice(nullptr, Notice::Stop, Tr(text::kOutOfMemory));
        return StartValues();  // the blocks that were obtained go with `start`
    }

    // Before the volume dialog, so that the sample sound goes to the ear under test.
    start.ear = settings::LoadEarSetting();
    start.kind = settings::LoadCheckKindSetting();

    // The main window is not shown yet: the volume dialog comes alone.
    CVolumeDialog volume;
    volume.m_volume = kStartVolume;
    volume.m_play = [&playToEar, ear = start.ear](const WaveImage& image) {
        return playToEar ? playToEar(image, ear) : PlayOutcome::NoOutput;
    };
    if (realOutput)
        volume.m_outputRate = OutputSampleRateInUi;
    volume.ShowModal();
    start.volume = volume.m_volume;
    start.volumeAllocFailed = volume.m_allocFailed != 0;
    return start;
}

}  // namespace tavolen::ui
