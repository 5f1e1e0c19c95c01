#pragma once
// Screen marks: HUD icons over world targets. The one quest mark (with the distance to its
// target in metres) and any number of dynamic marks added and removed at run time. A mark sits
// where its target projects on the screen; a target outside the central rectangle or behind
// the camera holds its mark on that rectangle's border, on the line from the screen's centre
// toward the target. Marks fade out (opacity only) while the dialog window is open and when
// the hero is nearer than the mark's minimum distance.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "ui/marks/mark_list_base.h"
#include "ui/marks/ui_mark_view.h"

namespace game {

struct MarkContainer {
    Ref<UIMarkViewBase> mark;
    Ref<Transform> target;
    float MinDistanceView = 3.0f;   // 0 or less: never hidden by distance
    Vector3 offset;

    Transform* Target() const { return target.get(); }
    // Clears the target and destroys the view's object.
    void Free();
};

class UIMarkManager : public Behaviour {
    COMPONENT(UIMarkManager)
public:
    UIMarkManager() = default;
    // A copy has the editor values and no dynamic marks.
    UIMarkManager(const UIMarkManager& other)
        : Behaviour(other), m_Camera(other.m_Camera), m_StaticMark(other.m_StaticMark), m_RectView(other.m_RectView),
          m_DialogWindow(other.m_DialogWindow), m_MarksData(other.m_MarksData), m_MarkParent(other.m_MarkParent),
          m_MarkViewTemplate(other.m_MarkViewTemplate) {}

    // editor values
    Ref<Camera> m_Camera;
    MarkContainer m_StaticMark;
    Rect m_RectView = Rect(0.1f, 0.1f, 0.8f, 0.8f);   // viewport units
    Ref<GameObject> m_DialogWindow;
    std::shared_ptr<MarkListBase> m_MarksData;
    Ref<Transform> m_MarkParent;
    Ref<UIMarkViewBase> m_MarkViewTemplate;

    static constexpr Vector3 CenterViewPort = Vector3(0.5f, 0.5f, 0.0f);

    // The manager that woke; none before (callers check InstanceExist).
    static UIMarkManager* Instance() { return instance_.get(); }
    static bool InstanceExist() { return static_cast<bool>(instance_); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A dynamic mark for target with the look of the catalogue's entry typeMark. A type the
    // catalogue does not hold is logged as an error and adds nothing (none returned).
    std::shared_ptr<MarkContainer> AddDinamicMark(Transform* target, const std::string& typeMark);
    // Removes one dynamic mark and destroys its view; a mark not in the list is ignored.
    void RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark);

    Transform* TargetStaticMark() const { return m_StaticMark.target.get(); }
    void set_TargetStaticMark(Transform* target) { m_StaticMark.target = target; }
    // Shows or hides the quest mark's view object.
    void ActivateStaticMark(bool value);
    bool IsCanViewMark() const;
    static void HideMark(MarkContainer& mark, bool value);

    // The viewport point where a mark of a target at `world` sits (z 0): the projection when
    // it lies in front and inside `rect`, else the border crossing toward it (see above).
    static Vector3 MarkViewportPoint(const Camera& camera, const Vector3& world, const Vector3& offset, const Rect& rect);
    // The hero's distance to the target (from the camera's centre without a hero); 0 without one.
    float DistanceToTarget(const MarkContainer& mark) const;

    const std::vector<std::shared_ptr<MarkContainer>>& DinamicMarks() const { return m_DinamicMarks; }

private:
    void PlaceMark(MarkContainer& mark);
    static Vector2 BorderCrossing(const Vector2& from, const Vector2& to, const Rect& rect);

    std::vector<std::shared_ptr<MarkContainer>> m_DinamicMarks;
    Vector3 viewportPos;
    static inline Ref<UIMarkManager> instance_;
};

} // namespace game
