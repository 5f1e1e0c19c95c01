// A copy made by Instantiate keeps every editor value of its template. Components whose copy
// constructor is written by hand list their editor values here (as their headers' "editor
// values" sections do); for every template of every scene of the demo city, each such value
// is set apart from its default first (numbers, switches, texts, choices), then the template
// is instantiated and every listed value of every component compared with the template's: a
// link into the template must lead to the matching object of the copy, any other value must be
// equal.
#include <gtest/gtest.h>

#include <array>
#include <concepts>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "camera_input/events/camera_event.h"
#include "camera_input/input/mobile_controls.h"
#include "camera_input/samples/enemy_ai.h"
#include "camera_input/samples/post_effect_drawing_crosshatch.h"
#include "character/damage/hit_entity.h"
#include "character/debug/ai_controller.h"
#include "character/factions/factions_manager.h"
#include "character/people/human.h"
#include "character/sensors/character_water_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/benchmark/cpu_test.h"
#include "core/pool/pool_manager.h"
#include "core/updates/main_thread_executer.h"
#include "core/world/sector_manager.h"
#include "progression/pickups/pick_up.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/wheels/simple_wheel_controller.h"

using namespace game;

namespace {

// For each template the test changes the listed values, instantiates it, pairs the objects of
// template and copy by position, and compares field by field. The small traits here let one
// comparison function choose its rule from a field's type at compile time. ListedComponents
// supplies the fields of each class, while a Comparison carries the pairing and gathers the
// differences. The order is fixed: values are changed before Instantiate so that the copy can
// inherit them, and pairing is finished before any comparison because a link may lead to any
// object of the template.
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
// The allocator is matched too, so a vector with one of its own is still compared element by
// element.
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class U>
struct IsShared<std::shared_ptr<U>> : std::true_type {};

// One template's comparison: the objects of the template and the matching ones of its copy.
class Comparison {
public:
    // Filled by Pair before the first Check. An object of the template that is missing here is
    // taken for one outside it, and the copy is then expected to link to the original. The
    // pointers serve as identities only and are not followed.
    std::unordered_map<const Object*, const Object*> copyOf;
    // Set by the caller before each comparison, because Check puts it in front of the field's
    // name.
    std::string where;   // "template/path Component"
    std::vector<std::string> differences;

    // Sets a value apart from its default, so that a copy that drops it shows.
    template <class T>
    static void SetApart(T& value) {
        // Tested ahead of the integers, since bool counts as integral: adding 1 to true gives 2,
        // which turns back into true, and a switch that is on would not change.
        if constexpr (std::is_same_v<T, bool>) {
            value = !value;
        } else if constexpr (std::is_floating_point_v<T>) {
            // Infinity and NaN stay what they are when 0.5 is added, so they are replaced by 1.5;
            // a finite 2.0 becomes 2.5.
            value = std::isfinite(value) ? value + 0.5f : T(1.5f);
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(value + 1);
        } else if constexpr (std::is_enum_v<T>) {
            // Goes through the underlying number, 0 becoming 1. The result may be a number that no
            // enumerator names; the comparison only needs it to differ.
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // An empty text becomes "~". Types that no branch names, such as links, vectors and
            // shared pointers, keep the value the template already had, and so are compared with
            // that.
            value += "~";
        }
    }

    template <class T>
    void Check(const char* field, const T& original, const T& copy) {
        // A difference is recorded and the comparison goes on, so one run can report every lost
        // value and not just the first.
        if (!Same(original, copy)) differences.push_back(where + "." + field);
    }

private:
    template <class T>
    bool Same(const T& a, const T& b) const {
        // Links and vectors must be handled before the general equality test further down. Plain
        // equality would want a copied link to point at the template's own object, and a vector of
        // links would be judged the same way.
        if constexpr (IsRef<T>::value) {
            const Object* target = a.GetObject();
            auto it = copyOf.find(target);
            // A target inside the template is swapped for its partner: if the template links to
            // its child A, the copy must link to its own child A. A null link or one to an outside
            // object is not in the map and must stay the same.
            const Object* expected = it != copyOf.end() ? it->second : target;
            return b.GetObject() == expected;
        } else if constexpr (IsVector<T>::value) {
            // The sizes are compared first, which keeps the index valid for both. Elements go back
            // through Same, so links within a vector are translated as well.
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!Same(a[i], b[i])) return false;
            return true;
        } else if constexpr (IsShared<T>::value) {
            // Accepts a shared object and also two nulls. After the next line neither pointer is
            // null, so following both is allowed; separate objects then have to be equal if their
            // type can be compared.
            if (a.get() == b.get()) return true;
            if (!a || !b) return false;
            if constexpr (std::equality_comparable<typename T::element_type>) return *a == *b;
            return true;   // a copy of its own, not comparable here
        } else if constexpr (std::is_floating_point_v<T>) {
            // NaN is not equal even to itself, so a NaN carried over intact needs this second
            // test. One can still occur inside a vector, whose elements are not set apart.
            return a == b || (std::isnan(a) && std::isnan(b));
        } else if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            // Without this branch a listed field whose type has no == would not compile. Such a
            // field is accepted whatever it holds.
            return true;   // not comparable here
        }
    }
};

// The editor values of the components whose copy constructor is written by hand.
struct Listed {
    const char* name;
    // Does nothing when the component is of another class, which lets the test offer each
    // component to each entry without knowing its type.
    std::function<void(Component&)> setApart;
    // Takes the template's component first and the copy's second; the order matters because links
    // are translated from template to copy.
    std::function<void(Component&, Component&, Comparison&)> compare;
};

// Relies on the name t, which LISTED declares in its lambdas, so it only works inside that macro's
// lists.
#define APART(field) Comparison::SetApart(t->field)
// Needs t, c and x from the comparing lambda of LISTED. The field's own spelling becomes its name
// in the report.
#define SAME(field) x.Check(#field, t->field, c->field)
// Each list is passed in its own parentheses: they keep its commas from splitting the macro's
// arguments and turn it into one expression, run from left to right. The casts also accept derived
// classes, so one component may be handled by several entries. List a field in just one entry
// along a line of inheritance: a bool set apart twice would be back at its first value.
#define LISTED(Class, SetApartAll, CheckAll)                                                     \
    Listed {                                                                                   \
        #Class,                                                                                \
            [](Component& original) {                                                          \
                if (auto* t = dynamic_cast<Class*>(&original)) { SetApartAll; }                \
            },                                                                                 \
            [](Component& original, Component& copy, Comparison& x) {                          \
                auto* t = dynamic_cast<Class*>(&original);                                     \
                auto* c = dynamic_cast<Class*>(&copy);                                         \
                if (t && c) { CheckAll; }                                                      \
            }                                                                                  \
    }

// To add a field, name it in both lists of its class. In the second list alone it is compared
// without being changed first; in the first alone it is changed and not compared. The fields must
// be public, since the lambdas reach them from outside the class.
const std::vector<Listed>& ListedComponents() {
    // Built on the first call and then reused, as the test asks for it again for each component.
    static const std::vector<Listed> listed = {
        LISTED(SectorManager,
               (APART(SectorUpdateTime), APART(SectorUpdateTimeSpeedFactor), APART(SectorSize),
                APART(SectorLineCount), APART(IsDebug)),
               (SAME(SectorUpdateTime), SAME(SectorUpdateTimeSpeedFactor), SAME(SectorSize),
                SAME(SectorLineCount), SAME(IsDebug))),
        LISTED(CPUTest, (APART(loopSize)), (SAME(loopSize))),
        LISTED(AIController,
               (APART(AttackDistance), APART(TargetChangeTolerance), APART(Speed), APART(TargetLookOffset),
                APART(agent), APART(animController), APART(inputManager), APART(human)),
               (SAME(AttackDistance), SAME(TargetChangeTolerance), SAME(Speed), SAME(TargetLookOffset),
                SAME(agent), SAME(animController), SAME(inputManager), SAME(human))),
        LISTED(CharacterWaterSensor,
               (APART(CWS_DebugLog), APART(WaterEffect), APART(DepthForDrowning), APART(DrowningDamageMult)),
               (SAME(CWS_DebugLog), SAME(WaterEffect), SAME(DepthForDrowning), SAME(DrowningDamageMult))),
        LISTED(HitEntity,
               (APART(Faction), APART(MainCollider), APART(HitEffect), APART(Immortal)),
               (SAME(Faction), SAME(MainCollider), SAME(HitEffect), SAME(Immortal))),
        LISTED(FactionsManager,
               (APART(PlayerDefaultRelations), APART(NpcRelationsList), APART(CopRelationSlider),
                APART(CopRelationSubSlider)),
               (SAME(PlayerDefaultRelations), SAME(NpcRelationsList), SAME(CopRelationSlider),
                SAME(CopRelationSubSlider))),
        LISTED(PlayerInteractionsManager,
               (APART(LastDrivableVehicle), APART(MovePlayerToVehicleSpeed),
                APART(RotatePlayerToVehicleSpeed), APART(GetInVehicleButton), APART(GetOutVehicleButton),
                APART(GetInMetroButton), APART(GetInSprites), APART(TweakingTic),
                APART(MotocycleTweakingTime), APART(CarTweakingTime)),
               (SAME(LastDrivableVehicle), SAME(MovePlayerToVehicleSpeed), SAME(RotatePlayerToVehicleSpeed),
                SAME(GetInVehicleButton), SAME(GetOutVehicleButton), SAME(GetInMetroButton),
                SAME(GetInSprites), SAME(TweakingTic), SAME(MotocycleTweakingTime), SAME(CarTweakingTime))),
        LISTED(Human,
               (APART(AudioSource), APART(footsteps),
                APART(SwimSplashes), APART(SwimOffset), APART(SwimLerpMult), APART(DamagePerDrow),
                APART(WaterEffect), APART(Ragdoll), APART(RagdollWakeUper), APART(DestroyTime),
                APART(LayerNumber), APART(PickupPrefab), APART(rootModel), APART(IsTransformer),
                APART(Transformer), APART(OnCollisionKnockingTreshold)),
               (SAME(AudioSource), SAME(footsteps), SAME(SwimSplashes),
                SAME(SwimOffset), SAME(SwimLerpMult), SAME(DamagePerDrow), SAME(WaterEffect), SAME(Ragdoll),
                SAME(RagdollWakeUper), SAME(DestroyTime), SAME(LayerNumber), SAME(PickupPrefab),
                SAME(rootModel), SAME(IsTransformer), SAME(Transformer), SAME(OnCollisionKnockingTreshold))),
        LISTED(MobileControls,
               (APART(controlPriority), APART(LeftPanelIndex), APART(RightPanelIndex)),
               (SAME(controlPriority), SAME(LeftPanelIndex), SAME(RightPanelIndex))),
        LISTED(CameraEvent,
               (APART(Type), APART(CameraMode), APART(StringParam0), APART(StringParam1),
                APART(ConfigParamValueType), APART(ConfigParamBool), APART(ConfigParamString),
                APART(ConfigParamFloat), APART(ConfigParamVector2), APART(ConfigParamVector3),
                APART(CameraEffect), APART(CustomObject), APART(RestoreOnExit), APART(SmoothFloatParams),
                APART(SmoothTimeout), APART(LookAtFrom), APART(LookAtTo), APART(LookAtFromObject),
                APART(LookAtToObject), APART(RestoreOnTimeout), APART(RestoreTimeout),
                APART(RestoreConfiguration), APART(RestoreConfigurationName)),
               (SAME(Type), SAME(CameraMode), SAME(StringParam0), SAME(StringParam1),
                SAME(ConfigParamValueType), SAME(ConfigParamBool), SAME(ConfigParamString),
                SAME(ConfigParamFloat), SAME(ConfigParamVector2), SAME(ConfigParamVector3),
                SAME(CameraEffect), SAME(CustomObject), SAME(RestoreOnExit), SAME(SmoothFloatParams),
                SAME(SmoothTimeout), SAME(LookAtFrom), SAME(LookAtTo), SAME(LookAtFromObject),
                SAME(LookAtToObject), SAME(RestoreOnTimeout), SAME(RestoreTimeout),
                SAME(RestoreConfiguration), SAME(RestoreConfigurationName))),
        LISTED(EnemyAI,
               (APART(AttackDistance), APART(AttackTimeout), APART(Aggresive), APART(agent)),
               (SAME(AttackDistance), SAME(AttackTimeout), SAME(Aggresive), SAME(agent))),
        LISTED(BaseStatusNPC,
               (APART(BaseNPC), APART(canDropEnergy), APART(isTransformer)),
               (SAME(BaseNPC), SAME(canDropEnergy), SAME(isTransformer))),
        LISTED(BaseNPC,
               (APART(Controllers), APART(QuietControllerType), APART(NPCRigidbody), APART(NPCAnimator),
                APART(RootModel), APART(SpecificNpcLinks), APART(StatusNpc), APART(NPCPhrases),
                APART(WaterSensor), APART(IsKinematicShouldBeTrue)),
               (SAME(Controllers), SAME(QuietControllerType), SAME(NPCRigidbody), SAME(NPCAnimator),
                SAME(RootModel), SAME(SpecificNpcLinks), SAME(StatusNpc), SAME(NPCPhrases), SAME(WaterSensor),
                SAME(IsKinematicShouldBeTrue))),
        LISTED(SimpleWheelController,
               (APART(Wheel), APART(WheelModel), APART(WheelPoint), APART(IsBikeWheel), APART(FakeWheelModel),
                APART(motorcycleFakeWheelController)),
               (SAME(Wheel), SAME(WheelModel), SAME(WheelPoint), SAME(IsBikeWheel), SAME(FakeWheelModel),
                SAME(motorcycleFakeWheelController))),
        LISTED(MainThreadExecuter, (APART(RunsPerFrame)), (SAME(RunsPerFrame))),
        LISTED(PoolManager, (APART(IsDebug)), (SAME(IsDebug))),
        LISTED(PostEffectDrawingCrosshatch, (APART(Width)), (SAME(Width))),
        LISTED(PickUp, (APART(RotateCenter)), (SAME(RotateCenter))),
    };
    return listed;
}

// Every object of the template with the matching one of its copy: objects, transforms and
// components by position.
void Pair(GameObject* original, GameObject* copy, Comparison& comparison,
          std::vector<std::pair<Component*, Component*>>& components) {
    // Entered before the children are visited. The map keeps growing through the recursion, so
    // links between branches can be resolved only after the outermost call has returned.
    comparison.copyOf[original] = copy;
    // Matching by index depends on the copy holding its components in the template's order; a
    // different order would pair unrelated classes, and their fields would be skipped.
    const std::vector<Component*> a = original->GetComponents<Component>();
    const std::vector<Component*> b = copy->GetComponents<Component>();
    // Stops at the shorter list, so a component that only one side has stays unpaired and is not
    // compared.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        comparison.copyOf[a[i]] = b[i];
        // Kept beside the map because the comparison needs both components in modifiable form and
        // in a steady order, while the map is only for looking up links.
        components.emplace_back(a[i], b[i]);
    }
    Transform* from = original->transform();
    Transform* to = copy->transform();
    // Children are paired by index too, and again only as far as both sides have them.
    for (int i = 0; i < from->childCount() && i < to->childCount(); ++i)
        Pair(from->GetChild(i)->gameObject(), to->GetChild(i)->gameObject(), comparison, components);
}

std::string PathIn(GameObject* root, GameObject* object) {
    std::string path = object->name;
    // Climbs from the object and puts each parent's name in front, stopping below the root. For a
    // Wheel under Body in the template Car the path grows from "Wheel" to "Body/Wheel", and the
    // return adds "Car/".
    for (Transform* t = object->transform()->parent(); t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    // For the root itself the loop would have climbed past it, so the path built above is dropped
    // and the bare name is used.
    return object == root ? root->name : root->name + "/" + path;
}

class TemplateCopies : public fixtures::EngineTest {};

TEST_F(TemplateCopies, EveryTemplateOfTheDemoCityKeepsEveryEditorValueOfItsComponents) {
    content::RegisterLayersAndTags();
    content::RegisterScenes();
    std::vector<std::string> differences;
    // Counts paired components, so that a run which found no templates at all can't pass merely
    // because it has no differences.
    int checked = 0;
    // The menu last: on a first run it moves on to the benchmark scene by itself.
    for (const char* sceneName : {"Game", "PerformanceDetecting", "ShopRoom", "Menu"}) {
        SceneManager::LoadScene(sceneName);
        Frame();
        Scene& scene = SceneManager::GetActiveScene();
        // Fatal, because the templates of some other scene would be reported under the wrong name.
        ASSERT_EQ(scene.name(), sceneName);
        // A list of the test's own, so creating and destroying copies in the loop can't alter what
        // is being walked.
        const std::vector<GameObject*> templates = scene.templates();
        for (GameObject* original : templates) {
            // Changes the template itself, in all its children too, and doesn't put the values
            // back: the changed ones are what the copy is measured against below.
            for (Component* component : original->GetComponentsInChildren<Component>(true))
                for (const Listed& listed : ListedComponents()) listed.setApart(*component);
            GameObject* copy = nullptr;
            try {
                copy = Instantiate(original);
            } catch (const std::exception& e) {
                // A template that can't be copied becomes one more difference, and the loop goes
                // on with the next one.
                differences.push_back(std::string(sceneName) + ": " + original->name + " cannot be copied: " + e.what());
                continue;
            }
            // New for each template, so the map holds no pointers to a copy that has already been
            // destroyed.
            Comparison comparison;
            std::vector<std::pair<Component*, Component*>> components;
            Pair(original, copy, comparison, components);
            for (auto [from, to] : components) {
                for (const Listed& listed : ListedComponents()) {
                    // Rebuilt for each entry because the class name at its end is the entry's. It
                    // gives, for example, "Game: Car/Body/Wheel SimpleWheelController", to which
                    // Check adds the field.
                    comparison.where = std::string(sceneName) + ": " + PathIn(original, from->gameObject()) + " " +
                                       listed.name;
                    listed.compare(*from, *to, comparison);
                }
                // Once per component, whether or not an entry applied to it.
                ++checked;
            }
            differences.insert(differences.end(), comparison.differences.begin(), comparison.differences.end());
            // Comes after the comparison, which still reads the copy. Destroying it at once keeps
            // copies from piling up in the scene while the other templates are tried.
            Object::DestroyImmediate(copy);
        }
    }
    EXPECT_GT(checked, 0);
    std::string all;
    // All differences go into one message, a line each, so a single failure shows the whole list.
    for (const std::string& d : differences) all += "\n  " + d;
    EXPECT_TRUE(differences.empty()) << differences.size() << " editor values lost in copies:" << all;
}

} // namespace
