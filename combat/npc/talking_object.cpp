/*
 * Speaks an NPC's phrases under one cooldown shared by all phrase types, so an alarm can be held
 * back by a recent greeting.
 */
#include "combat/npc/talking_object.h"

#include "combat/npc/base_npc.h"

namespace game {

void TalkingObject::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

bool TalkingObject::IsGreetingAvaible() {
    // The lookup is repeated on each call until a parent NPC is found, then kept.
    if (!parentNPC) parentNPC = GetComponentInParent<BaseNPC>();
    BaseNPC* npc = parentNPC.get();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    if (Time::time < nextAvaibleTalkTime) return;
    const Phrase* phrase = nullptr;
    for (const Phrase& candidate : Phrases) {
        if (candidate.Type == type) {
            phrase = &candidate;
            break;
        }
    }
    if (!phrase || phrase->Clips.empty()) return;
    const std::shared_ptr<AudioClip>& clip = phrase->Clips[static_cast<size_t>(Random::Range(0, static_cast<int>(phrase->Clips.size())))];
    if (!clip) return;
    // A 3 second clip blocks further phrases for 3 seconds when the roll fails and for 6 when it
    // is spoken.
    float cooldown = clip->length();
    if (Random::value() <= phrase->ChanceToProc) {
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
        cooldown *= SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = Time::time + cooldown;
}

} // namespace game
