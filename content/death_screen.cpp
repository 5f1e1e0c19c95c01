/*
 * Prepares what the hero's death needs: two animated HUD panels under one panel manager, and a
 * charred ragdoll chosen for explosion deaths. The panels are made or reused first, then passed
 * with the ragdoll to the PlayerDieManager already in the scene. The ragdoll is put together bone
 * by bone from the shared NPC bone table, then given an avatar, physics bodies and a dark chest.
 * Without a PlayerDieManager the panels remain, but they are not linked and the ragdoll is not
 * built.
 */
#include "content/death_screen.h"

#include <cstring>
#include <memory>
#include <vector>

#include "character/damage/damage_types.h"
#include "character/death/player_die_manager.h"
#include "content/layers.h"
#include "content/templates/npc_body.h"
#include "content/templates/ragdoll_body.h"
#include "content/ui_kit.h"
#include "ui/menus/menu_panel_manager.h"

namespace content {

using namespace game;

namespace {

// A person's body after an explosion: the people's bone tree on real bodies, darkened, and
// no get-up (it is used only for deaths). The pose copy by bone name places it on the hero
// too: the bones his rig shares with the people's (the hips, the spine, the head, the legs).
GameObject* BuildBurntRagdollTemplate(Scene& scene) {
    // The template is built once, and later calls get the same one back.
    if (GameObject* existing = scene.FindTemplate("BurntRagdoll")) return existing;
    GameObject* boneSource = scene.FindTemplate("BurntBoneSource");
    // A small trigger sphere on the sensor layer, handed to AddRagdollBodies below as its bone
    // source. It is looked up by name first, so an existing one is reused.
    if (!boneSource) {
        boneSource = scene.CreateTemplate("BurntBoneSource");
        boneSource->layer = layers::CollisionSensor;
        auto* sphere = boneSource->AddComponent<SphereCollider>();
        sphere->set_radius(0.3f);
        sphere->set_isTrigger(true);
    }
    GameObject* ragdoll = scene.CreateTemplate("BurntRagdoll");
    Transform* metarig = GameObject::Create("metarig", ragdoll->transform())->transform();
    std::vector<Transform*> bones;
    std::vector<RagdollBonePhysique> physique;
    for (int i = 0; i < kNpcBoneCount; ++i) {
        const NpcBone& bone = kNpcBones[i];
        Transform* parent = metarig;
        // Only bones before this one are searched, so the table must list a parent ahead of its
        // children. The bones vector grows in step with the table, which lets index j serve both.
        // A bone with no parent, or with one not found earlier, hangs directly from metarig; the
        // first bone always does.
        if (bone.parent)
            for (int j = 0; j < i; ++j)
                if (std::strcmp(kNpcBones[j].name, bone.parent) == 0) parent = bones[static_cast<size_t>(j)];
        GameObject* object = GameObject::Create(bone.name, parent);
        // The offset is local to the parent chosen above, so a bone attached to the wrong parent
        // would also stand in the wrong place.
        object->transform()->set_localPosition(bone.local);
        bones.push_back(object->transform());
        // A bone without mass keeps its place in the tree, so its children still attach properly,
        // but it is left out of the list of physical bodies.
        if (bone.mass > 0.0f) physique.push_back({bone.name, bone.radius, bone.mass});
    }
    // The names on the right must match the bone names in the table, since they tie the humanoid
    // slots to the transforms just created.
    ragdoll->AddComponent<Animator>()->set_avatar(Avatar::Humanoid(
        "BurntRagdollAvatar", {{HumanBodyBones::Hips, "hips"},
                               {HumanBodyBones::Spine, "spine"},
                               {HumanBodyBones::Chest, "chest"},
                               {HumanBodyBones::Head, "head"},
                               {HumanBodyBones::LeftUpperArm, "upper_arm.L"},
                               {HumanBodyBones::RightUpperArm, "upper_arm.R"},
                               {HumanBodyBones::LeftLowerArm, "forearm.L"},
                               {HumanBodyBones::RightLowerArm, "forearm.R"},
                               {HumanBodyBones::LeftUpperLeg, "thigh.L"},
                               {HumanBodyBones::RightUpperLeg, "thigh.R"},
                               {HumanBodyBones::LeftLowerLeg, "shin.L"},
                               {HumanBodyBones::RightLowerLeg, "shin.R"},
                               {HumanBodyBones::LeftToes, "toe.L"},
                               {HumanBodyBones::RightToes, "toe.R"}}));
    AddRagdollBodies(ragdoll, physique.data(), static_cast<int>(physique.size()), boneSource);
    // The charred look on the chest, where a burn shows most.
    if (Transform* chest = ragdoll->transform()->Find("metarig/hips/spine/chest")) {
        chest->gameObject()->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Capsule));
        auto* renderer = chest->gameObject()->AddComponent<MeshRenderer>();
        std::shared_ptr<Material> charred = Material::Create("Standard", "Charred");
        charred->set_color(Color(0.08f, 0.06f, 0.05f, 1.0f));
        renderer->set_sharedMaterials({charred});
    }
    return ragdoll;
}

} // namespace

void BuildDeathScreen(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* c = canvas->transform();

    // The HUD's panels: the game's HUD first; the dead panel takes its place while the hero
    // is dead, so no control is shown then.
    Transform* hud = c->Find("Game");
    // An existing HUD panel is kept with its contents, and an empty one is made only when there is
    // none. The same goes for its Animator, though its controller is replaced either way.
    GameObject* gamePanel = hud ? hud->gameObject() : ui_kit::Panel("Game", c);
    auto* gameAnimator = gamePanel->GetComponent<Animator>();
    if (!gameAnimator) gameAnimator = gamePanel->AddComponent<Animator>();
    gameAnimator->set_runtimeAnimatorController(ui_kit::PanelController());
    GameObject* deadPanel = ui_kit::Panel("DeadPanel", c);
    auto* deadAnimator = deadPanel->AddComponent<Animator>();
    deadAnimator->set_runtimeAnimatorController(ui_kit::PanelController());
    // Starts inactive, leaving Game, set below as FirstOpen, as the panel to open first.
    deadPanel->SetActive(false);
    MenuPanelManager* panels = canvas->GetComponent<MenuPanelManager>();
    if (!panels) panels = canvas->AddComponent<MenuPanelManager>();
    panels->FirstOpen = gameAnimator;

    GameObject* places = GameObject::Find("RessurectPoints", true);
    // Both a missing RessurectPoints object and one without the component end in null here, and so
    // in the same warning.
    PlayerDieManager* deaths = places ? places->GetComponent<PlayerDieManager>() : nullptr;
    if (!deaths) {
        Debug::LogWarning("The death screen has no PlayerDieManager on RessurectPoints to serve");
        return;
    }
    deaths->Links.MenuManager = panels;
    deaths->Links.DeadPanel = deadAnimator;
    PlayerDieManager::RagdolChanger burnt;
    burnt.LastHitDamageType = DamageType::Explosion;
    burnt.ChangedRagdoll = BuildBurntRagdollTemplate(scene);
    // The assignment replaces the whole table, so any entries set earlier are dropped and the
    // explosion entry is the only one left.
    deaths->RagdolChangers = {burnt};
}

} // namespace content
