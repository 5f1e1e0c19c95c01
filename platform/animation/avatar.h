#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {

// The humanoid bones, in the engine family's order.
enum class HumanBodyBones {
    Hips = 0, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,
    Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm,
    LeftLowerArm, RightLowerArm, LeftHand, RightHand, LeftToes, RightToes, LeftEye, RightEye, Jaw,
    LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal,
    LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
    LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
    LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
    LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
    RightThumbProximal, RightThumbIntermediate, RightThumbDistal,
    RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
    RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
    RightRingProximal, RightRingIntermediate, RightRingDistal,
    RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
    UpperChest,
    LastBone,
};

// The bone's name as the engine family spells it ("LeftUpperLeg"); "" for LastBone.
const char* HumanBoneName(HumanBodyBones bone);

// Limb goals and hints of the IK pass.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

// A rig description: for a humanoid, which transform (by name, anywhere under the
// animator's object) plays each human bone. Shared data built by content.
struct Avatar {
    std::string name;
    bool isHuman = false;
    bool isValid = true;
    std::map<HumanBodyBones, std::string> humanBones;

    static std::shared_ptr<Avatar> Humanoid(std::string name, std::map<HumanBodyBones, std::string> bones) {
        auto avatar = std::make_shared<Avatar>();
        avatar->name = std::move(name);
        avatar->isHuman = true;
        avatar->humanBones = std::move(bones);
        return avatar;
    }

    // The transform name of a bone, or nullptr when the rig has none.
    const std::string* BoneName(HumanBodyBones bone) const {
        auto it = humanBones.find(bone);
        return it == humanBones.end() ? nullptr : &it->second;
    }
};

} // namespace platform
