#include "res/DialogTemplate.h"

namespace tavolen::res {

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* t : {&MainDialogTemplate(), &VolumeDialogTemplate(), &AnswerDialogTemplate(),
                                    &ToneFileDialogTemplate(), &AboutDialogTemplate(), &HeadphonesDialogTemplate()}) {
        if (t->id == id)
            return t;
    }
    return nullptr;
}

}  // namespace tavolen::res
