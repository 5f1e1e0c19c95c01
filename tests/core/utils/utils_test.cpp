/*
 * Checks that a pose can be copied from one object hierarchy to another and that the speed factors
 * undo each other. The copy test builds a reference tree and a differently ordered subject tree,
 * runs the copy once, and then reads the local transforms of the subject, including a nested child
 * and one without a counterpart.
 */
#include "core/utils/utils.h"

#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using UtilsTest = fixtures::EngineTest;

// Sets the local position after parenting, so the value is relative to the parent and can be
// compared directly once copied.
GameObject* Child(GameObject* parent, const char* name, Vector3 position) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->set_localPosition(position);
    return go;
}

TEST_F(UtilsTest, CopyTransformsMatchesChildrenByIndexThenByName) {
    GameObject* ethalon = GameObject::Create("Ethalon");
    ethalon->transform()->set_localPosition({1, 2, 3});
    ethalon->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
    ethalon->transform()->set_localScale({2, 2, 2});
    GameObject* wheel = Child(ethalon, "Wheel", {5, 0, 0});
    Child(wheel, "Rim", {0, 1, 0});
    Child(ethalon, "Door", {0, 0, 7});
    Child(ethalon, "Spoiler", {0, 9, 0});

    // The subject's children come in another order, one is missing, one is extra.
    GameObject* subject = GameObject::Create("Subject");
    GameObject* door = Child(subject, "Door", {});
    GameObject* subjectWheel = Child(subject, "Wheel", {});
    GameObject* rim = Child(subjectWheel, "Rim", {});
    GameObject* extra = Child(subject, "Extra", {4, 4, 4});

    // Index 0 is Wheel in the source but Door in the subject, so the name decides there. Spoiler
    // finds no partner and is skipped, and Extra keeps (4, 4, 4).
    Utils::CopyTransforms(ethalon->transform(), subject->transform());

    EXPECT_EQ(subject->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(subject->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(subject->transform()->localRotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(subjectWheel->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(rim->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(door->transform()->localPosition(), Vector3(0, 0, 7));
    EXPECT_EQ(extra->transform()->localPosition(), Vector3(4, 4, 4));

    // A null on either side is tolerated.
    Utils::CopyTransforms(nullptr, subject->transform());
    Utils::CopyTransforms(ethalon->transform(), nullptr);
}

TEST_F(UtilsTest, SpeedUnits) {
    EXPECT_FLOAT_EQ(Utils::MsecToKmh, 3.6f);
    // 10 m/s becomes 36 km/h and comes back as 10.
    EXPECT_FLOAT_EQ(10.0f * Utils::MsecToKmh * Utils::KmhToMsec, 10.0f);
}

} // namespace
} // namespace game
