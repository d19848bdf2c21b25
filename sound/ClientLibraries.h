#pragma once
// The sound servers' client libraries, opened on the first sound instead of at start. Linked
// into the program, libpulse (with libsndfile and its codecs) and libasound were mapped and
// relocated before the first window although most runs play nothing for a while, some never.
//
// Each table is filled once, on its first call from any thread, and kept for the program's life:
// the connection kept between sounds lives in the library. A table is null when its library or
// any function of it is missing, and its back end is then simply unavailable.

#include <alsa/asoundlib.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

namespace tavolen::output {

// Wrapped by hand: the formatter stairs these lists.
// clang-format off
// The libpulse functions the back end calls, each as pa_<name>.
#define TAVOLEN_PULSE_FUNCTIONS(X)                                                                           \
    X(mainloop_new) X(mainloop_free) X(mainloop_wakeup) X(mainloop_get_api) X(mainloop_prepare)             \
    X(mainloop_poll) X(mainloop_dispatch) X(mainloop_iterate) X(context_new) X(context_connect)             \
    X(context_get_state) X(context_disconnect) X(context_unref) X(context_errno) X(context_get_server_info) \
    X(context_get_sink_info_by_name) X(operation_get_state) X(operation_cancel) X(operation_unref)          \
    X(stream_new) X(stream_connect_playback) X(stream_get_state) X(stream_writable_size) X(stream_write)    \
    X(stream_drain) X(stream_get_latency) X(stream_disconnect) X(stream_unref) X(channel_map_init_stereo)  \
    X(channel_map_init_mono) X(usec_to_bytes) X(proplist_gets) X(proplist_iterate)

// The libasound functions the back end calls, each as snd_<name>.
#define TAVOLEN_ALSA_FUNCTIONS(X)                                                                          \
    X(lib_error_set_handler) X(pcm_open) X(pcm_close) X(pcm_set_params) X(pcm_writei) X(pcm_wait)         \
    X(pcm_recover) X(pcm_drain) X(pcm_state) X(pcm_hw_params_malloc) X(pcm_hw_params_free)                \
    X(pcm_hw_params_any) X(pcm_hw_params_set_rate_resample) X(pcm_hw_params_set_rate_near)
// clang-format on

struct PulseLibrary {
#define TAVOLEN_PULSE_FIELD(name) decltype(&::pa_##name) name = nullptr;
    TAVOLEN_PULSE_FUNCTIONS(TAVOLEN_PULSE_FIELD)
#undef TAVOLEN_PULSE_FIELD
};

struct AlsaLibrary {
#define TAVOLEN_ALSA_FIELD(name) decltype(&::snd_##name) name = nullptr;
    TAVOLEN_ALSA_FUNCTIONS(TAVOLEN_ALSA_FIELD)
#undef TAVOLEN_ALSA_FIELD
};

// libpulse.so.0, or null.
const PulseLibrary* Pulse();

// libasound.so.2, or null.
const AlsaLibrary* Alsa();

}  // namespace tavolen::output
