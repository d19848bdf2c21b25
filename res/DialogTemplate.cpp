/*
 * Finds a dialog's template by comparing ids one after another; an id that none of the listed
 * templates has gives nullptr.
 */
#include "res/DialogTemplate.h"

namespace tavolen::res {

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* t : {&MainDialogTemplate(), &VolumeDialogTemplate(), &AnswerDialogTemplate(),
                                    &ToneFileDialogTemplate(), &AboutDialogTemplate(), &HistoryDialogTemplate()}) {
        if (t->id == id)
            return t;
    }
    return nullptr;
}

}  // namespace tavolen::res
