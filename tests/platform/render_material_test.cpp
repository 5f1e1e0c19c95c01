/*
 * Pins down who shares an asset and who owns a copy of it. The shared accessors hand out the very
 * pointer that was assigned, while material(), materials() and mesh() put a private copy in its
 * place on first use and return that copy from then on. The tests tell the two apart by pointer
 * identity and, for materials, by the renderer's copy counter. Shader properties, render queues
 * and mesh bounds are checked on the same fixture, whose engine is also reset in mid-test.
 */
#include <gtest/gtest.h>

#include "platform/object/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class MaterialTest : public fixtures::EngineTest {
protected:
    MeshRenderer* NewRenderer(const std::string& name, std::vector<std::shared_ptr<Material>> materials) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->set_sharedMaterials(std::move(materials));
        return r;
    }
};

TEST_F(MaterialTest, RendererCopiesOnFirstMaterialAccessOnly) {
    auto paint = Material::Create("Standard", "Paint");
    auto* a = NewRenderer("a", {paint});
    auto* b = NewRenderer("b", {paint});

    EXPECT_EQ(a->sharedMaterial(), paint);
    // Written through a's pointer but read through b's: both hold paint itself, so red must show
    // up without any copy.
    a->sharedMaterial()->set_color(Color::red);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red) << "a shared material is shared";
    EXPECT_EQ(a->materialCopiesMade(), 0) << "sharedMaterial never copies";

    // The turning point: this first call replaces paint in a's slot. Calls after it must find the
    // copy, or edits would be spread over several instances.
    auto own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, paint);
    EXPECT_EQ(own->name, "Paint (Instance)");
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy is now the renderer's material";
    EXPECT_EQ(a->materialCopiesMade(), 1);
    own->set_color(Color::blue);
    EXPECT_EQ(paint->color(), Color::red);
    EXPECT_EQ(b->sharedMaterial(), paint);

    // Cloned after a has its own copy, so the clone's copy is taken from own and comes out blue,
    // not the red of paint.
    auto* copy = Instantiate(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sharedMaterial(), own) << "a copy starts with the same assignment";
    auto copyOwn = copy->material();
    EXPECT_NE(copyOwn, own) << "but owns nothing: it makes its own copy";
    EXPECT_EQ(copyOwn->color(), Color::blue);
    EXPECT_EQ(a->material(), own);

    auto given = Material::Create("Unlit/Color", "Given");
    b->set_material(given);
    EXPECT_EQ(b->material(), given) << "a material given through set_material is the renderer's own";
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotOnce) {
    auto body = Material::Create("Standard", "Body #colored");
    auto glass = Material::Create("Legacy Shaders/Transparent/Diffuse", "Glass");
    // body fills slots 0 and 2, so copying once per distinct material would count 2 where the test
    // wants 3.
    auto* r = NewRenderer("car", {body, glass, body});
    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_NE(mats[0], body);
    EXPECT_NE(mats[2], body);
    EXPECT_NE(mats[0], mats[2]) << "each slot gets its own copy";
    EXPECT_EQ(r->materialCopiesMade(), 3);
    r->materials();
    EXPECT_EQ(r->materialCopiesMade(), 3);
    EXPECT_EQ(r->sharedMaterials(), mats);
}

TEST_F(MaterialTest, PropertiesFollowTheShaderAndWhatWasSet) {
    auto m = Material::Create("Standard");
    EXPECT_EQ(m->color(), Color(1, 1, 1, 1)) << "declared default";
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
    EXPECT_TRUE(m->HasProperty("_Metallic"));
    EXPECT_FALSE(m->HasProperty("_Progress"));
    // A property neither declared nor set reads as zero and does not count as present; only the
    // SetFloat below makes HasProperty true.
    EXPECT_FLOAT_EQ(m->GetFloat("_Progress"), 0.0f);
    m->SetFloat("_Progress", 0.25f);
    EXPECT_TRUE(m->HasProperty("_Progress")) << "set since";
    EXPECT_FLOAT_EQ(m->GetFloat(Shader::PropertyToID("_Progress")), 0.25f);
    EXPECT_EQ(Shader::PropertyToID("_Progress"), Shader::PropertyToID("_Progress"));
    EXPECT_NE(Shader::PropertyToID("_Progress"), Shader::PropertyToID("_Color"));

    m->SetInt("_Mode", 3);
    EXPECT_EQ(m->GetInt("_Mode"), 3);
    EXPECT_FLOAT_EQ(m->GetFloat("_Mode"), 3.0f) << "integers are floats";
    // Colours and vectors share one value: r, g, b, a come back as x, y, z, w.
    m->SetColor("_EmissionColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m->GetVector("_EmissionColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // An unknown colour is zero in alpha too, unlike the opaque white that Standard declares for
    // its main colour.
    EXPECT_EQ(m->GetColor("_Unknown"), Color(0, 0, 0, 0));

    m->SetTextureOffset("_BumpMap", Vector2(0.5f, 0.0f));
    EXPECT_EQ(m->GetTextureOffset("_BumpMap"), Vector2(0.5f, 0.0f));
    EXPECT_EQ(m->mainTextureScale(), Vector2(1.0f, 1.0f));
    auto bricks = Texture2D::Create(256, 256);
    bricks->name = "Bricks";
    m->set_mainTexture(bricks);
    EXPECT_EQ(m->mainTexture()->name, "Bricks");

    EXPECT_EQ(m->renderQueue(), 2000);
    EXPECT_EQ(Material::Create("Legacy Shaders/Transparent/Diffuse")->renderQueue(), 3000);
    // An explicit queue hides the shader's 2000 until -1 removes it again.
    m->set_renderQueue(2450);
    EXPECT_EQ(m->renderQueue(), 2450);
    m->set_renderQueue(-1);
    EXPECT_EQ(m->renderQueue(), 2000) << "-1 is the shader's queue";

    m->EnableKeyword("_EMISSION");
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    m->DisableKeyword("_EMISSION");
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));

    auto custom = Material::Create("City/Water");
    EXPECT_EQ(custom->shader()->name(), "City/Water");
    EXPECT_EQ(Shader::Find("City/Water"), custom->shader());
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    // custom still holds its shader here, so a living material does not keep the shader findable
    // by name.
    Engine::Instance().Reset();
    EXPECT_EQ(Shader::Find("City/Water"), nullptr) << "content shaders end with the reset";
    EXPECT_NE(Shader::Find("Standard"), nullptr);
}

TEST_F(MaterialTest, MeshesPrimitivesAndFilterCopies) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    // Plane is flat in y and Quad in z, so their zero extents also fix which way they face;
    // Capsule and Cylinder are 2 high.
    for (const Case c : {Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Plane, {10, 0, 10}},
                         Case{PrimitiveType::Quad, {1, 1, 0}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
                         Case{PrimitiveType::Capsule, {1, 2, 1}}, Case{PrimitiveType::Cylinder, {1, 2, 1}}}) {
        auto mesh = Mesh::Primitive(c.type);
        SCOPED_TRACE(mesh->name);
        EXPECT_NEAR(mesh->bounds.size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(mesh->bounds.size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(mesh->bounds.size().z, c.size.z, 1e-4f);
        EXPECT_EQ(mesh->triangles().size() % 3, 0u);
        EXPECT_EQ(mesh->normals.size(), mesh->vertices().size());
    }

    auto ring = std::make_shared<Mesh>("Ring");
    ring->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ring->set_triangles({0, 2, 1});
    // With three vertices the valid indices are 0 to 2, so 5 rejects the whole list and the
    // earlier one stays.
    ring->set_triangles({0, 1, 5});
    EXPECT_TRUE(log.ContainsSubstring("referencing out of bounds vertices"));
    EXPECT_EQ(ring->triangles(), (std::vector<int>{0, 2, 1})) << "a bad list changes nothing";
    EXPECT_EQ(ring->bounds.size(), Vector3(1, 0, 1));

    auto* go = GameObject::Create("ring");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    filter->set_sharedMesh(ring);
    go->transform()->set_position({10, 0, 0});
    go->transform()->set_localScale({2, 2, 2});
    // The local box runs from (0,0,0) to (1,0,1) with centre (0.5,0,0.5). Scaled by 2 and moved by
    // 10 in x, the centre is (11,0,1) and the size (2,0,2).
    EXPECT_EQ(renderer->bounds().center, Vector3(11, 0, 1));
    EXPECT_EQ(renderer->bounds().size(), Vector3(2, 0, 2));
    auto own = filter->mesh();
    EXPECT_NE(own, ring);
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
}

} // namespace
