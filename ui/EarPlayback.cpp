#include "ui/EarPlayback.h"

#include "ui/UiPlayback.h"

namespace tavolen::ui {

PlayOutcome PlayImageInUi(const WaveImage& image, Ear)
{
    // Mono on every channel until the back ends route to one ear: then RunWhileRepainting(PlayImage(image, ear)).
    return PlayImageInUi(image);
}

}  // namespace tavolen::ui
