// The "Game" scene starts clean: no error on the way up or in the first seconds of play, and
// the services the hero's first actions reach for (point sounds, the HUD's ammunition text)
// are in place.
#include <gtest/gtest.h>

#include <string>

#include "character/hero/player_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/scenes.h"
#include "core/sound/point_sound_manager.h"
#include "platform/audio/audio_source.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"

using namespace game;

namespace {

class GameSceneStart : public fixtures::GameSceneTest {
protected:
    std::string Errors() const {
        std::string all;
        for (const std::string& text : log.Texts(LogType::Error)) all += text + "\n";
        return all;
    }
};

} // namespace

TEST_F(GameSceneStart, ANewGameStartsAndPlaysItsFirstSecondsWithoutAnError) {
    Frames(150);
    EXPECT_EQ(log.Count(LogType::Error), 0) << Errors();
    WeaponController* holder = PlayerManager::Instance()->WeaponController.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->AmmoText.get(), nullptr);
}

TEST_F(GameSceneStart, APointSoundPlaysAtTheHitWithoutAnError) {
    PointSoundManager* sounds = PointSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    const Vector3 at(5, 1, 40);
    sounds->PlaySoundAtPoint(at, TypeOfSound::KickObj, 0.0f);
    sounds->PlaySoundAtPoint(at, "Hit");
    int playing = 0;
    for (GameObject* go : GameObject::AllObjects(false)) {
        auto* source = go->GetComponent<AudioSource>();
        if (source && source->isPlaying() && (go->transform()->position() - at).magnitude() < 1e-3f) ++playing;
    }
    EXPECT_EQ(playing, 2);
    EXPECT_EQ(log.Count(LogType::Error), 0) << Errors();
}
