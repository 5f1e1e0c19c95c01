#pragma once
// Audio: clips from the catalogue, sources and the listener, mixers, the journal.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
