#pragma once
// A quest item dropped by a killed NPC for a collect task; taking it tells the router which
// task it was dropped for.
#include "progression/events/i_event.h"
#include "progression/pickups/pick_up.h"

namespace game {

class QuestPickUp : public PickUp {
    COMPONENT(QuestPickUp)
public:
    QwestPickupType PickupType = QwestPickupType::Phone;
    BaseTask* RelatedTask = nullptr;   // the task it was dropped for; cleared when it is pooled

    void TakePickUp() override;
    // Forgets its task (before it goes back to the pool).
    void DeInit() { RelatedTask = nullptr; }
};

} // namespace game
