/*
 * Passes a button's sound name to the sound service as an effect.
 */
#include "screens/settings/popup_sound.h"

#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"

void playButtonSound(const std::string& name) {
    if (Core::Sound)
        Core::Sound->Play(name, MuteType::SoundEff, false, 1);
}
