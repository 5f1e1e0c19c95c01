/*
 * Checks that a freshly added camera config component carries the expected parameter sets, using a
 * text table as the reference. Each table entry pairs a factory with its set names and a
 * semicolon-separated list of default rows; the first test splits that text and compares it with
 * the live parameter tables, the eased values and the transition times. Third-person classes
 * deviate from their defaults in some sets, so a second list of overrides is patched into the rows
 * before the comparison. The second test reads those overrides again through the config's named
 * getters, taking the component's own first set as the base instead of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_input/config/third_person_config.h"
#include "camera_input/config/third_person_config_big.h"
#include "camera_input/config/car_config.h"
#include "camera_input/config/fly_config.h"
#include "camera_input/config/collision_config.h"
#include "camera_input/config/dead_config.h"
#include "camera_input/config/fps_config.h"
#include "camera_input/config/orbit_config.h"
#include "camera_input/config/rpg_config.h"
#include "camera_input/config/rts_config.h"
#include "camera_input/config/look_at_config.h"
#include "camera_input/config/debug_config.h"
#include "camera_input/config/empty_config.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// The built-in parameter sets, transcribed from the design tables: one row per parameter,
// "name kind values" with kinds R (value min max), B (0/1), V2, V3, S (text) and
// SEL (index options...).
struct BuiltIn {
    // Used three ways: as the name of the created object, as the expected ClassName() text, and as
    // the key by which RowInSet recognises the third-person classes.
    const char* configClass;
    // Order matters, because the list is compared with Params.Names() as a whole and index 0 is
    // read as the "Default" set.
    std::vector<std::string> sets;
    // Row order must match the order in which the class registers its parameters, since row i is
    // compared with parameter i.
    const char* defaults;
    Config* (*make)(GameObject*);
};

// Gives every config class a factory of one function pointer type, so that classes with different
// static types can share a table column; the derived pointer converts to Config* on return.
template <class C>
Config* MakeConfig(GameObject* go) {
    return go->AddComponent<C>();
}

// Cuts text at sep and drops empty pieces, so a doubled or trailing separator adds nothing. When
// cutting at ';' it also skips the blanks that follow it: "FOV R 60 20 100; Distance R 2 0 10"
// gives a second piece starting with "Distance", whose field 0 is then the bare name when the
// piece is split again at ' '.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (!(sep == ';' && cur.empty() && c == ' ')) {
            cur += c;
        }
    }
    // The last piece has no separator after it, so it is added here.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Compares one parameter with a split row, where row[0] is the name, row[1] the kind and the
// values start at row[2]. The dynamic_cast checks the kind before any value is read. A failed
// ASSERT leaves just this helper, so the calling test goes on with the next parameter.
void ExpectParam(const Config::Param& p, const std::vector<std::string>& row) {
    const std::string& kind = row[1];
    // Converts field i to float; std::stof throws if the field is not a number, so it is called
    // only in the branches with numeric fields.
    auto f = [&](size_t i) { return std::stof(row[i]); };
    if (kind == "R") {
        auto* r = dynamic_cast<const Config::RangeParam*>(&p);
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(r->value, f(2));
        EXPECT_FLOAT_EQ(r->min, f(3));
        EXPECT_FLOAT_EQ(r->max, f(4));
    } else if (kind == "B") {
        auto* b = dynamic_cast<const Config::BoolParam*>(&p);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->value, row[2] == "1");
    } else if (kind == "V3") {
        auto* v = dynamic_cast<const Config::Vector3Param*>(&p);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->value, Vector3(f(2), f(3), f(4)));
    } else if (kind == "V2") {
        auto* v = dynamic_cast<const Config::Vector2Param*>(&p);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->value, Vector2(f(2), f(3)));
    } else if (kind == "S") {
        auto* s = dynamic_cast<const Config::StringParam*>(&p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->value, row[2]);
    } else {
        // Any kind not matched above is taken as a selection. "CollisionAlgorithm SEL 0 Simple
        // Spherical Volumetric" expects index 0 and the three texts from row[3] onwards as the
        // options.
        auto* s = dynamic_cast<const Config::SelectionParam*>(&p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->index, std::stoi(row[2]));
        EXPECT_EQ(s->value, std::vector<std::string>(row.begin() + 3, row.end()));
    }
}

const std::vector<BuiltIn>& Table() {
    // Built on the first call and kept for the rest of the run, so references to its entries stay
    // valid.
    static const std::vector<BuiltIn> table = {
        {"ThirdPersonConfig", {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"},
         "FOV R 60 20 100; Distance R 2 0 10; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; RotationYMax R 80 0 80; RotationYMin R -80 -80 0; TargetOffset V3 0 0 0; FollowCoef R 1 0 10; Spring R 0 0 1; DefaultYRotation R 0 -80 80; AutoYRotation R 0 0 1; DeadZone V2 0 0; Orthographic B 0",
         &MakeConfig<ThirdPersonConfig>},
        {"ThirdPersonConfigBIG", {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"},
         "FOV R 60 20 100; Distance R 2 0 10; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; RotationYMax R 80 0 80; RotationYMin R -80 -80 0; TargetOffset V3 0 0 0; FollowCoef R 1 0 10; Spring R 0 0 1; DefaultYRotation R 0 -80 80; AutoYRotation R 0 0 1; DeadZone V2 0 0; Orthographic B 0",
         &MakeConfig<ThirdPersonConfigBIG>},
        {"CarConfig", {"Default", "Bike", "Tank", "Helicopter"},
         "FOV R 60 20 100; Distance R 2 0 10; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; RotationYMax R 80 0 80; RotationYMin R -80 -80 0; TargetOffset V3 0 0 0; FollowCoef R 1 0 10; Spring R 0 0 1; DefaultYRotation R 0 -80 80; AutoYRotation R 0 0 1; DeadZone V2 0 0; WhenRotateSpeed R 20 0 300; SpeedRollback R 0.03 0.001 1; AutoResetTimeout R 1 0 360; AutoTurnMinSpeed R 5 0.1 720; AutoTurnMaxSpeed R 180 1 720; AutoTurnAcceleration R 1.1 1 10; AutoReset B 1; Orthographic B 0",
         &MakeConfig<CarConfig>},
        {"FlyConfig", {"Default", "Glide"},
         "FOV R 60 20 100; Distance R 2 0 10; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; RotationYMax R 80 0 80; RotationYMin R -80 -80 0; TargetOffset V3 0 0 0; FollowCoef R 1 0 10; Spring R 0 0 1; AutoYRotation R 0 0 1; DeadZone V2 0 0; WhenRotateSpeed R 20 0 300; SpeedRollback R 0.03 0.001 1; AutoResetTimeout R 1 0 360; AutoTurnMinSpeed R 5 0.1 720; AutoTurnMaxSpeed R 180 1 720; AutoTurnAcceleration R 1.1 1 10; AutoReset B 1; Orthographic B 0",
         &MakeConfig<FlyConfig>},
        {"CollisionConfig", {"Default", "Transformer"},
         "MinDistance R 0.5 0 10; ReturnSpeed R 0.4 0 1; ClipSpeed R 0.05 0 1; IgnoreCollisionTag S Player; TransparentCollisionTag S CameraTransparent; TargetSphereRadius R 0.5 0 1; RaycastTolerance R 0.5 0 1; TargetClipSpeed R 0.1 0 1; ReturnTargetSpeed R 0.1 0 1; SphereCastRadius R 0.1 0 1; SphereCastTolerance R 0.5 0 1; CollisionAlgorithm SEL 0 Simple Spherical Volumetric; ConeRadius V2 0.5 1; ConeSegments R 3 3 10; HeadOffset R 1.6 0 10; NearClipPlane R 0.01 0 1",
         &MakeConfig<CollisionConfig>},
        {"DeadConfig", {"Default"},
         "FOV R 60 20 100; Distance R 2 0 10; RotationSpeed R 0.5 -10 10; Angle R 50 0 80; TargetOffset V3 0 0 0; Collision B 1; Orthographic B 0",
         &MakeConfig<DeadConfig>},
        {"FPSConfig", {"Default", "Crouch"},
         "FOV R 60 20 100; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; RotationYMax R 80 0 80; RotationYMin R -80 -80 0; TargetOffset V3 0 0 0; Orthographic B 0; HideTarget B 1",
         &MakeConfig<FPSConfig>},
        {"OrbitConfig", {"Default"},
         "FOV R 60 20 100; ZoomSpeed R 2 0 10; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; PanSpeed R 1 0 10; RotationYMax R 90 0 90; RotationYMin R -90 -90 0; DragLimits B 0; DragLimitX V2 -10 10; DragLimitY V2 -10 10; DragLimitZ V2 -10 10; DisablePan B 0; DisableZoom B 0; DisableRotation B 0; TargetInterpolation R 0.5 0 1; Orthographic B 0",
         &MakeConfig<OrbitConfig>},
        {"RPGConfig", {"Default", "Interior"},
         "FOV R 60 20 100; Distance R 10 0 100; DistanceMin R 2 0 100; DistanceMax R 50 0 100; ZoomSpeed R 0.5 0 10; EnableZoom B 1; DefaultAngleX R 45 -180 180; EnableRotation B 1; RotationSpeed R 8 0 10; AngleY R 50 0 85; AngleZoomMin R 50 0 85; TargetOffset V3 0 0 0; Spring R 0 0 1; DeadZone V2 0 0; Orthographic B 0; OrthoMin R 1 0 100; OrthoMax R 50 0 100",
         &MakeConfig<RPGConfig>},
        {"RTSConfig", {"Default"},
         "FOV R 60 20 100; Distance R 10 0 100; DistanceMin R 2 0 100; DistanceMax R 50 0 100; ZoomSpeed R 0.5 0 10; EnableZoom B 1; EnableRotation B 1; DefaultAngleX R 45 -180 180; RotationSpeed R 8 0 10; GroundOffset R 0 -100 100; AngleY R 50 0 85; AngleZoomMin R 50 0 85; FollowTargetY B 1; DraggingMove B 1; ScreenBorderMove B 1; ScreenBorderOffset R 10 1 500; ScreenBorderSpeed R 1 0 10; KeyMove B 1; MoveSpeed R 1 0 10; MapCenter V2 0 0; MapSize V2 100 100; SoftBorder R 5 0 20; DisableHorizontal B 0; DisableVertical B 0; DragMomentum R 1 0 3; Orthographic B 0; OrthoMin R 1 0 100; OrthoMax R 50 0 100",
         &MakeConfig<RTSConfig>},
        {"LookAtConfig", {"Default"},
         "FOV R 60 20 100; InterpolateTarget B 1; Orthographic B 0",
         &MakeConfig<LookAtConfig>},
        {"DebugConfig", {"Default"},
         "FOV R 60 20 100; Orthographic B 0; RotationSpeedX R 8 0 10; RotationSpeedY R 5 0 10; MoveSpeed R 0.5 0 1",
         &MakeConfig<DebugConfig>},
        {"EmptyConfig", {"Default"},
         "Orthographic B 0",
         &MakeConfig<EmptyConfig>},
    };
    return table;
}

// Where the sets of the third-person classes differ from their "Default" set (every other
// class's sets all equal its "Default" set).
struct Difference { const char* set; const char* param; float value, min, max; };
// An entry replaces value, minimum and maximum together, so unchanged limits have to be repeated.
// Only range parameters can be listed, because RowInSet writes the kind "R". Sets without an
// entry, such as "Crouch" and "Sprint", must equal "Default".
const Difference kThirdPersonDifferences[] = {
    {"Aim", "FOV", 40, 20, 100},         {"Aim", "FollowCoef", 0, 0, 10},
    {"MeleeAim", "FOV", 40, 20, 100},    {"MeleeAim", "FollowCoef", 0, 0, 10},
    {"WallClimb", "FollowCoef", 0, 0, 10}, {"BigFoot", "FollowCoef", 0, 0, 10},
    {"MechSpider", "FollowCoef", 0, 0, 10}, {"SuperFly", "FollowCoef", 0, 0, 10},
    {"SuperFlySprint", "FollowCoef", 0, 0, 10}, {"SuperFlyNearWalls", "FollowCoef", 0, 0, 10},
    {"SuperFlyNearWalls", "RotationYMax", 50, 0, 80}, {"SuperFlyNearWalls", "RotationYMin", -50, -80, 0},
};

// The row of a parameter in one set: the "Default" row with the set's difference applied.
std::vector<std::string> RowInSet(const std::string& configClass, const std::string& set, std::vector<std::string> row) {
    // Other classes reuse set names like "Crouch", so the class is tested first to keep the
    // overrides away from them.
    if (configClass != "ThirdPersonConfig" && configClass != "ThirdPersonConfigBIG") return row;
    for (const Difference& d : kThirdPersonDifferences) {
        // Both set and parameter must match; comparing a std::string with a C string compares the
        // text.
        if (set != d.set || row[0] != d.param) continue;
        // Goes back to text so that ExpectParam can treat it like any table row: Aim's FOV becomes
        // "FOV R 40.000000 20.000000 100.000000". std::to_string keeps six decimals, which is
        // exact for the whole numbers listed.
        row = {row[0], "R", std::to_string(d.value), std::to_string(d.min), std::to_string(d.max)};
    }
    return row;
}

class DefaultSetsTest : public fixtures::EngineTest {};

TEST_F(DefaultSetsTest, EveryClassHasItsSetsInOrderWithTheListedValues) {
    for (const BuiltIn& b : Table()) {
        // The same assertions run for each class, set and parameter, so the nested traces are what
        // tells a failure message's origin.
        SCOPED_TRACE(b.configClass);
        Config* config = b.make(GameObject::Create(b.configClass));
        EXPECT_STREQ(config->ClassName(), b.configClass);
        EXPECT_EQ(config->Params.Names(), b.sets);
        EXPECT_EQ(config->GetCurrentMode(), "Default");
        const std::vector<std::string> rows = Split(b.defaults, ';');
        // A reference into the component, used below as the base for the other sets.
        const Config::ParamTable& defaults = config->Params.At(0);
        // Guards the indexing of rows by i in both loops below; a mismatch ends the whole test,
        // including the classes still to come.
        ASSERT_EQ(defaults.Count(), static_cast<int>(rows.size()));
        for (int i = 0; i < defaults.Count(); ++i) {
            const std::vector<std::string> row = Split(rows[static_cast<size_t>(i)], ' ');
            SCOPED_TRACE(row[0]);
            EXPECT_EQ(defaults.NameAt(i), row[0]);
            ExpectParam(defaults.At(i), row);
            // The eased values start as the "Default" set.
            ExpectParam(*config->CurrentParams().Find(row[0]), row);
        }
        // Every set holds the same parameters in the same order with the same kinds,
        // as separate objects, and has the transition time 0.25 s.
        for (int s = 0; s < config->Params.Count(); ++s) {
            const Config::ParamTable& set = config->Params.At(s);
            SCOPED_TRACE(config->Params.NameAt(s));
            // Equal name lists also mean equal counts, so index i below addresses the same
            // parameter in the set, in the defaults and in the rows.
            ASSERT_EQ(set.Names(), defaults.Names());
            for (int i = 0; i < set.Count(); ++i) {
                EXPECT_EQ(set.At(i).Type(), defaults.At(i).Type());
                // Every set's values, not only those of "Default".
                const std::vector<std::string> row =
                    RowInSet(b.configClass, config->Params.NameAt(s), Split(rows[static_cast<size_t>(i)], ' '));
                SCOPED_TRACE(row[0]);
                ExpectParam(set.At(i), row);
                // For s = 0 both references name the same object. From set 1 on the addresses must
                // differ, or changing a parameter in one set would change it in "Default" too.
                if (s > 0) {
                    EXPECT_NE(&set.At(i), &defaults.At(i));
                }
            }
            // Find returns a pointer, so it is tested before the next line dereferences it.
            ASSERT_NE(config->Transitions.Find(config->Params.NameAt(s)), nullptr);
            EXPECT_FLOAT_EQ(*config->Transitions.Find(config->Params.NameAt(s)), 0.25f);
        }
    }
}

TEST_F(DefaultSetsTest, ThirdPersonSetsDifferOnlyWhereListed) {
    const auto& differences = kThirdPersonDifferences;
    // The casts give both list elements the type Config*, which the braced list needs to deduce a
    // single element type.
    for (Config* config : {static_cast<Config*>(GameObject::Create("a")->AddComponent<ThirdPersonConfig>()),
                           static_cast<Config*>(GameObject::Create("b")->AddComponent<ThirdPersonConfigBIG>())}) {
        SCOPED_TRACE(config->ClassName());
        const Config::ParamTable& defaults = config->Params.At(0);
        // Set 0 is the base of the comparison, so the loop starts with the one after it.
        for (int s = 1; s < config->Params.Count(); ++s) {
            const std::string set = config->Params.NameAt(s);
            for (int i = 0; i < defaults.Count(); ++i) {
                const std::string name = defaults.NameAt(i);
                SCOPED_TRACE(set + "/" + name);
                // Stays null when the pair has no entry, and then the "Default" value and limits
                // are expected. "Crouch/FOV" finds nothing and expects 60, 20, 100;
                // "SuperFlyNearWalls/RotationYMax" finds an entry and expects 50, 0, 80.
                const Difference* diff = nullptr;
                for (const Difference& d : differences)
                    if (set == d.set && name == d.param) diff = &d;
                if (auto* r = dynamic_cast<const Config::RangeParam*>(&defaults.At(i))) {
                    EXPECT_FLOAT_EQ(config->GetFloat(set, name), diff ? diff->value : r->value);
                    EXPECT_FLOAT_EQ(config->GetFloatMin(set, name), diff ? diff->min : r->min);
                    EXPECT_FLOAT_EQ(config->GetFloatMax(set, name), diff ? diff->max : r->max);
                } else {
                    // The getters above read range values, so an override naming a parameter of
                    // another kind is reported as an error in the list.
                    EXPECT_EQ(diff, nullptr);
                }
            }
        }
    }
}

} // namespace
} // namespace game
