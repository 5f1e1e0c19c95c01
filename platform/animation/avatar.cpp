/*
 * Turns a humanoid bone into its fixed name through a table indexed by the enum value, so the
 * table must keep the order of HumanBodyBones.
 */
#include "platform/animation/avatar.h"

namespace platform {

const char* HumanBoneName(HumanBodyBones bone) {
    // Finger names contain spaces while names such as "LeftToes" do not, so the enumerator's
    // spelling cannot stand in for this table.
    static const char* const kNames[] = {
        "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot",
        "Spine", "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
        "LeftLowerArm", "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye",
        "Jaw",
        "Left Thumb Proximal", "Left Thumb Intermediate", "Left Thumb Distal",
        "Left Index Proximal", "Left Index Intermediate", "Left Index Distal",
        "Left Middle Proximal", "Left Middle Intermediate", "Left Middle Distal",
        "Left Ring Proximal", "Left Ring Intermediate", "Left Ring Distal",
        "Left Little Proximal", "Left Little Intermediate", "Left Little Distal",
        "Right Thumb Proximal", "Right Thumb Intermediate", "Right Thumb Distal",
        "Right Index Proximal", "Right Index Intermediate", "Right Index Distal",
        "Right Middle Proximal", "Right Middle Intermediate", "Right Middle Distal",
        "Right Ring Proximal", "Right Ring Intermediate", "Right Ring Distal",
        "Right Little Proximal", "Right Little Intermediate", "Right Little Distal",
        "UpperChest",
    };
    // Stops the build when a bone is added to only one of the two lists. It compares counts alone,
    // so swapped names would still compile.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(HumanBodyBones::LastBone));
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= static_cast<int>(HumanBodyBones::LastBone)) return "";
    return kNames[i];
}

} // namespace platform
