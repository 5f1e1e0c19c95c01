/*
 * Passes volume changes from interface controls on to the shared sound manager, and at start hands
 * the stored values back to their own setters.
 */
#include "core/sound/local_sound_manager.h"

#include "core/sound/sound_manager.h"

namespace game {

// Controls find the setters by these strings, so they must match the bound names.
METHODS(LocalSoundManager, {"SetSoundVolume", &LocalSoundManager::SetSoundVolume},
        {"SetMusicVolume", &LocalSoundManager::SetMusicVolume});

void LocalSoundManager::Start() {
    SoundManager& sounds = SoundManager::instance();
    sounds.SetSoundValue(sounds.GetSoundValue());
    sounds.SetMusicValue(sounds.GetMusicValue());
}

void LocalSoundManager::SetSoundVolume(float value) { SoundManager::instance().SetSoundValue(value); }

void LocalSoundManager::SetMusicVolume(float value) { SoundManager::instance().SetMusicValue(value); }

} // namespace game
