#pragma once
// An NPC's voice: phrases of a few kinds, each a set of clips with a chance to be spoken.
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class BaseNPC;

class TalkingObject : public Behaviour {
    COMPONENT(TalkingObject)
public:
    enum class PhraseType { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        std::vector<std::shared_ptr<AudioClip>> Clips;
        float ChanceToProc = 1.0f;   // 0..1
    };

    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    // editor values
    std::vector<Phrase> Phrases;

    // run-time state
    float nextAvaibleTalkTime = 0.0f;
    Ref<AudioSource> audioSource;
    Ref<BaseNPC> parentNPC;

    void Awake() override;

    // Whether a greeting may be spoken now: the NPC stands with its simple controller.
    bool IsGreetingAvaible();
    // Speaks a random clip of the first phrase of the type, by its chance; either way no other
    // phrase for the clip's length (twice that after speaking).
    void TalkPhraseOfType(PhraseType type);
};

} // namespace game
