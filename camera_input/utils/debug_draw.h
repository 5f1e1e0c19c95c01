#pragma once
#include <array>

#include "core/game.h"

namespace game::utils {

// A pool of 20 debug spheres shown for a number of frames. The static switch shows or
// hides all of them; the camera modes switch it on when they start.
class DebugDraw : public Behaviour {
    COMPONENT(DebugDraw)
public:
    struct DbgObject {
        Ref<GameObject> obj;   // the sphere
        int timer = 0;         // frames left
    };
    static constexpr int SlotCount = 20;

    static inline bool Enabled = true;
    // The drawer under the camera root, created on first use as "DebugDraw".
    static DebugDraw* Instance();

    // Shows a sphere at pos for `time` frames.
    static void Sphere(const Vector3& pos, float scale, const Color& color, int time);

    // The object the spheres hang under; a child of the drawer's own object, so that hiding
    // it never stops the drawer's own frame update.
    Ref<GameObject> debugRoot;
    std::array<DbgObject, SlotCount> dbgObjects;

    void Awake() override;
    void Update() override;

private:
    void Show(DbgObject& slot, const Vector3& pos, float scale, const Color& color, int time);
    static inline Ref<DebugDraw> instance_;
};

} // namespace game::utils
