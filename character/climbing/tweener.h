#pragma once
// Moves or rotates a transform to a target over a time on the fixed steps and calls back at
// the end. One per scene, under the camera root, created on first use.
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class Tweener : public Behaviour {
    COMPONENT(Tweener)
public:
    using OnFinish = Delegate<void()>;

    // One running tween. Update advances it by one step and places its transform.
    class Tween {
    public:
        virtual ~Tween() = default;
        Ref<platform::Transform> Transform;
        float Time = 0.0f;      // duration, seconds
        float Timeout = 0.0f;   // elapsed, seconds
        OnFinish callback;      // may be empty
        virtual void Update() = 0;

    protected:
        // Elapsed over duration, 0..1; a tween of no duration is at its end at once.
        float Progress() const;
    };

    class TweenPos : public Tween {
    public:
        Vector3 TargetPos;
        Vector3 StartPos;
        void Update() override;
    };

    class TweenRot : public Tween {
    public:
        Quaternion TargetRot;
        Quaternion StartRot;
        void Update() override;
    };

    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<Tween>> finishedTweens;

    // The scene's tweener; found or created under the camera root as "Tweener" when none has
    // woken yet. Never fails.
    static Tweener* Instance();

    void MoveTo(platform::Transform* transform, const Vector3& target, float time, OnFinish callback = {});
    void RotateTo(platform::Transform* transform, const Quaternion& target, float time, OnFinish callback = {});

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void Start(const std::shared_ptr<Tween>& tween, platform::Transform* transform, float time, OnFinish callback);
    static inline Ref<Tweener> instance_;
};

} // namespace game
