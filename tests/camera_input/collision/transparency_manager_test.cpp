/*
 * Drives the fading of objects that stand in the camera's view: a test marks an object with
 * UpdateObject, steps a frame, and reads the alpha of its material. Marks have to be repeated,
 * because an object left unmarked soon starts to return to its own alpha and is then no longer
 * tracked. The tests keep their own pointer to each material, so the alpha can still be read after
 * the object is destroyed.
 */
#include <gtest/gtest.h>

#include "camera_input/collision/transparency_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

class TransparencyTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fading = TransparencyManager::Instance();
        ASSERT_NE(fading, nullptr);
    }
    GameObject* Occluder(const char* name, std::shared_ptr<Material> material) {
        GameObject* obj = GameObject::Create(name);
        // The renderer gets the very material the test holds, so a change made through the
        // renderer shows up in the test's pointer.
        obj->AddComponent<MeshRenderer>()->set_sharedMaterial(std::move(material));
        return obj;
    }
    static std::shared_ptr<Material> Tinted(float alpha) {
        auto material = Material::Create("Transparent/Diffuse");
        material->set_color(Color(0.2f, 0.4f, 0.6f, alpha));
        return material;
    }
    // Marks obj once per fixed step for `seconds`, as the camera casts do.
    void MarkFor(GameObject* obj, float seconds) {
        // The count is truncated: 0.3 s gives 15 marks. Marking comes before the frame, so the
        // frame's update finds a fresh mark.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            fading->UpdateObject(obj);
            Frame();
        }
    }

    TransparencyManager* fading = nullptr;
};

TEST_F(TransparencyTest, AnOccluderFadesToHalfAndReturnsToItsExactAlpha) {
    // The faded alpha is a fixed 0.5, not a share of the original: 0.37 rises to it while 1.0 and
    // 0.8 fall.
    for (float original : {1.0f, 0.8f, 0.37f}) {
        auto material = Tinted(original);
        GameObject* pillar = Occluder("Pillar", material);
        MarkFor(pillar, 1.0f);
        EXPECT_NEAR(material->color().a, 0.5f, 0.01f) << original;
        EXPECT_FLOAT_EQ(material->color().r, 0.2f);
        // Still faded for 0.1 s after the last mark, then back.
        Frames(4);
        EXPECT_NEAR(material->color().a, 0.5f, 0.02f) << original;
        int frames = 0;
        // The limit of 5000 only ends the loop if the object is never released; the real bound is
        // the 200 checked below.
        while (fading->IsTracked(pillar) && frames < 5000) {
            Frame();
            ++frames;
        }
        EXPECT_LT(frames, 200) << original;
        EXPECT_EQ(material->color().a, original);
        EXPECT_FALSE(fading->IsTracked(pillar));
        Object::DestroyImmediate(pillar);
    }
}

TEST_F(TransparencyTest, ObjectsReturningTogetherAreRestoredOnePerFrame) {
    auto m1 = Tinted(1.0f);
    auto m2 = Tinted(1.0f);
    GameObject* a = Occluder("A", m1);
    GameObject* b = Occluder("B", m2);
    for (int i = 0; i < 20; ++i) {
        fading->UpdateObject(a);
        fading->UpdateObject(b);
        Frame();
    }
    // Both marked together and at the same alpha distance... they can land in one frame:
    // then the first is restored and the other waits for the next frame.
    fading->TransparencyFadeOut = 0.05f;
    int bothGoneFrame = -1, firstGoneFrame = -1;
    for (int frame = 1; frame < 500 && bothGoneFrame < 0; ++frame) {
        Frame();
        const int left = (fading->IsTracked(a) ? 1 : 0) + (fading->IsTracked(b) ? 1 : 0);
        if (left < 2 && firstGoneFrame < 0) firstGoneFrame = frame;
        if (left == 0) bothGoneFrame = frame;
    }
    // Both counters start at -1, so this first makes sure that a release happened at all before
    // their order is compared.
    ASSERT_GT(firstGoneFrame, 0);
    EXPECT_GT(bothGoneFrame, firstGoneFrame);
    EXPECT_EQ(m1->color().a, 1.0f);
    EXPECT_EQ(m2->color().a, 1.0f);
}

TEST_F(TransparencyTest, AMaterialSharedByTwoOccludersKeepsItsAlphaFromBeforeEither) {
    auto shared = Tinted(0.8f);
    GameObject* a = Occluder("A", shared);
    GameObject* b = Occluder("B", shared);
    MarkFor(a, 0.5f);
    // b starts fading while the material is already half faded.
    for (int i = 0; i < 25; ++i) {
        fading->UpdateObject(a);
        fading->UpdateObject(b);
        Frame();
    }
    Frames(200);
    EXPECT_EQ(shared->color().a, 0.8f);
    EXPECT_FALSE(fading->IsTracked(a));
    EXPECT_FALSE(fading->IsTracked(b));
}

TEST_F(TransparencyTest, TheAlphaComesBackWhenTheObjectOrTheManagerGoesAway) {
    auto m1 = Tinted(0.75f);
    auto m2 = Tinted(0.6f);
    GameObject* a = Occluder("A", m1);
    GameObject* b = Occluder("B", m2);
    MarkFor(a, 0.3f);
    MarkFor(b, 0.3f);
    // a went unmarked during b's 15 frames and may already be returning. The check makes sure
    // there is still something to restore when it is destroyed.
    ASSERT_LT(m1->color().a, 0.74f);
    Object::Destroy(a);
    Frames(2);
    EXPECT_EQ(m1->color().a, 0.75f);
    ASSERT_LT(m2->color().a, 0.59f);
    // No frame runs after this, so the alpha has to be restored during the destruction itself.
    Object::DestroyImmediate(fading->gameObject());
    EXPECT_EQ(m2->color().a, 0.6f);
}

TEST_F(TransparencyTest, ObjectsWithoutARendererAreTrackedButNeverChange) {
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_EQ(TransparencyManager::GetAlpha(bare), 1.0f);
    MarkFor(bare, 0.2f);
    EXPECT_TRUE(fading->IsTracked(bare));
    TransparencyManager::SetAlpha(bare, 0.3f);
    EXPECT_EQ(TransparencyManager::GetAlpha(bare), 1.0f);
}

} // namespace
