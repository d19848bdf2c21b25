/*
 * Turns a string table number into its text with a plain switch, for example 1005 into
 * kWriteFailed.
 */
#include "res/Strings.h"

#include "res/ResourceIds.h"
#include "res/WebAddress.h"

namespace tavolen::res {

const char* LoadString(int id)
{
    switch (id) {
    case IDS_APP_TITLE: return text::kAppTitle;
    case IDS_VOLUME_TITLE: return text::kVolumeTitle;
    case IDS_OUT_OF_MEMORY: return text::kOutOfMemory;
    case IDS_WEB_ADDRESS: return text::kWebAddress;
    case IDS_WRITE_FAILED: return text::kWriteFailed;
    case IDS_NO_SOUND_OUTPUT: return text::kNoSoundOutput;
    // A new IDS_ number without a case above shows as blank text, not as an error.
    default: return "";
    }
}

}  // namespace tavolen::res
