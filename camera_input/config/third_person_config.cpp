/*
 * Builds twelve named parameter sets from four tables: a base and three variants that copy a table
 * and change a few entries. LoadDefault registers them before it reads the default path and runs
 * the base load.
 */
#include "camera_input/config/third_person_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void ThirdPersonConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> ThirdPersonConfig::DefaultSets() {
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("Distance", Range(2.0f, 0.0f, 10.0f)),
        P("RotationSpeedX", Range(8.0f, 0.0f, 10.0f)),
        P("RotationSpeedY", Range(5.0f, 0.0f, 10.0f)),
        P("RotationYMax", Range(80.0f, 0.0f, 80.0f)),
        P("RotationYMin", Range(-80.0f, -80.0f, 0.0f)),
        P("TargetOffset", Vec3(0.0f, 0.0f, 0.0f)),
        P("FollowCoef", Range(1.0f, 0.0f, 10.0f)),
        P("Spring", Range(0.0f, 0.0f, 1.0f)),
        P("DefaultYRotation", Range(0.0f, -80.0f, 80.0f)),
        P("AutoYRotation", Range(0.0f, 0.0f, 1.0f)),
        P("DeadZone", Vec2(0.0f, 0.0f)),
        P("Orthographic", Flag(false)));

    // Variants are full copies, so a value changed in base reaches every set except where it is
    // overridden below.
    ParamTable aim = base;
    aim.Put("FOV", Range(40.0f, 20.0f, 100.0f));
    aim.Put("FollowCoef", Range(0.0f, 0.0f, 10.0f));

    ParamTable noFollow = base;
    noFollow.Put("FollowCoef", Range(0.0f, 0.0f, 10.0f));

    // Starts from noFollow, not base, so FollowCoef stays 0 here too. Only the starting pitch
    // limits narrow, to 50 and -50; their allowed ranges still reach 80 and -80.
    ParamTable nearWalls = noFollow;
    nearWalls.Put("RotationYMax", Range(50.0f, 0.0f, 80.0f));
    nearWalls.Put("RotationYMin", Range(-50.0f, -80.0f, 0.0f));

    // Several names share equal tables but get entries of their own, so each can be looked up by
    // name. "Default" must stay first, as the header promises.
    std::vector<std::pair<std::string, ParamTable>> sets;
    sets.emplace_back("Default", base);
    sets.emplace_back("Crouch", base);
    sets.emplace_back("Aim", aim);
    sets.emplace_back("Sprint", base);
    sets.emplace_back("Ragdoll", base);
    sets.emplace_back("MeleeAim", aim);
    sets.emplace_back("WallClimb", noFollow);
    sets.emplace_back("BigFoot", noFollow);
    sets.emplace_back("MechSpider", noFollow);
    sets.emplace_back("SuperFly", noFollow);
    sets.emplace_back("SuperFlySprint", noFollow);
    sets.emplace_back("SuperFlyNearWalls", nearWalls);
    return sets;
}

} // namespace game
