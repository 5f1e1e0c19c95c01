#pragma once
// The map: an orthographic camera looking straight down on a textured plane laid over the
// city, on the render layer "MiniMap" (21) that only it sees, with the icons world objects put
// there. In the HUD it is a mini-map that follows the hero (or the vehicle he drives) and turns
// his arrow and the view cone; in the pause panel it becomes the full-screen map, scrolled and
// zoomed by the named axes "Horizontal_Map", "Vertical_Map" and "MapZoom", on which a long press
// sets the user's waypoint and a tap on a clickable icon (a metro station) acts on it.
#include <memory>

#include "core/game.h"

namespace game {

class MiniMap : public Behaviour {
    COMPONENT(MiniMap)
public:
    static constexpr float AdditionalBorderSize = 1000.0f;
    static constexpr const char* MiniMapLayerName = "MiniMap";
    static constexpr const char* HorizontalScrollAxis = "Horizontal_Map";
    static constexpr const char* VerticalScrollAxis = "Vertical_Map";
    static constexpr const char* ZoomAxis = "MapZoom";
    static constexpr const char* ShaderSpecularColorPropertyName = "_SpecColor";
    static constexpr const char* ShaderEmissionPropertyName = "_Emission";

    // The map that woke, else the one in the scene; none when the scene has no map.
    static MiniMap* Instance();
    // The layer of "MiniMap", looked up once per run (-1 until then).
    static int MiniMapLayer();

    // editor values
    Ref<Transform> Target;              // what the map follows
    Ref<Transform> GameCamera;          // whose heading turns the view cone
    Ref<Camera> MiniMapCamera;          // a child of the rig, looking down
    Ref<RectTransform> WorldSpace;      // size: the world's extent; position: its centre
    Ref<Transform> PlayerIcon;          // the hero's arrow in the mini-map's middle
    Ref<Transform> VisibleAreaImage;    // the view cone
    std::shared_ptr<Shader> MapPlaneShader;
    float MiniMapOrthographicSize = 120.0f;
    float FullMapOrthographicSize = 550.0f;
    float ScrollSpeed = 2.0f;
    float ZoomSpeed = 10.0f;
    float MinOrthographicSize = 250.0f;
    float MaxOrthographicSize = 1600.0f;   // not used by the zoom
    Ref<GameObject> UserMark;
    Ref<GameObject> PlayerMark;         // shown only on the full map
    std::shared_ptr<Texture2D> MapTexture;
    Vector2 MapTextureResolution = Vector2(1024, 1024);
    bool IsFullScreen = false;
    Color tintColor = Color(1, 1, 1, 0.9f);
    Color specularColor = Color(1, 1, 1, 0.9f);
    Color emessiveColor = Color(0, 0, 0, 0.9f);

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Follow another object (the vehicle the hero enters). Follow the hero again.
    void SetTarget(Transform* target);
    void ResetTarget();
    // Switches between the mini-map and the full map.
    void ChangeMapSize(bool fullScreen);
    // called by name from the pause panel's buttons
    void OpenFullMap() { ChangeMapSize(true); }
    void CloseFullMap() { ChangeMapSize(false); }
    // offset: a point relative to the map camera, in world units (x and z). A ray straight
    // down from there places the waypoint on the city's point under the press (the hit on the
    // plane less the plane's own height; logged), or clicks the icon it hits.
    // An offset off the map or not finite places nothing and clicks nothing (logged).
    bool LocateUserMark(const Vector3& offset);
    bool MarkOnClick(const Vector3& offset);

    GameObject* MapPlane() const { return plane_.get(); }

private:
    bool CastDown(const Vector3& offset, RaycastHit& hit, const char* what);
    void BuildPlane();
    void FullMapFrame();

    Ref<GameObject> plane_;
    static inline Ref<MiniMap> instance_;
};

// Marks the object whose rect is the map's WorldSpace.
class WorldSpaceForMiniMap : public Behaviour {
    COMPONENT(WorldSpaceForMiniMap)
public:
    Color GizmoColor = Color(1, 1, 1, 0.75f);
};

// The map legend: nothing of its own.
class MapLegendManager : public Behaviour {
    COMPONENT(MapLegendManager)
};

} // namespace game
