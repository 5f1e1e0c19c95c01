#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/texture2d.h"

namespace platform {

// What a control shows.
struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t ? t : "") {}
    GUIContent(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
    template <class T>
        requires std::is_base_of_v<Texture, T>
    GUIContent(std::shared_ptr<T> i) : image(std::move(i)) {}
    template <class T>
        requires std::is_base_of_v<Texture, T>
    GUIContent(std::string t, std::shared_ptr<T> i) : text(std::move(t)), image(std::move(i)) {}
    static GUIContent none() { return GUIContent(); }
};

struct GUIStyleState {
    Color textColor = Color::black;
    std::shared_ptr<Texture2D> background;
};

struct GUIOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// How a control looks: kept and recorded with the control, never drawn. CalcSize measures
// with the font metrics of Font (a font size of 0 means 13).
struct GUIStyle {
    std::string name;
    GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
    std::shared_ptr<Font> font;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    bool clipping = true;
    GUIOffset padding, margin, border, overflow;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}
    static GUIStyle none() { return GUIStyle("none"); }

    Vector2 CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    float lineHeight() const;
};

// The styles of the controls.
struct GUISkin {
    std::string name = "DefaultSkin";
    std::shared_ptr<Font> font;
    GUIStyle box{"box"}, button{"button"}, toggle{"toggle"}, label{"label"}, textField{"textfield"},
        textArea{"textarea"}, window{"window"}, horizontalSlider{"horizontalslider"},
        horizontalSliderThumb{"horizontalsliderthumb"}, verticalSlider{"verticalslider"},
        verticalSliderThumb{"verticalsliderthumb"}, horizontalScrollbar{"horizontalscrollbar"},
        verticalScrollbar{"verticalscrollbar"}, scrollView{"scrollview"};
    std::vector<GUIStyle> customStyles;
    const GUIStyle* FindStyle(const std::string& styleName) const;
    static GUISkin& Default();
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
};

// The event an immediate-mode pass handles. The engine calls OnGUI once a frame, as the
// repaint pass.
class GUIEvent {
public:
    EventType type = EventType::Repaint;
    Vector2 mousePosition;
    int button = 0;
    int clickCount = 0;
    KeyCode keyCode = KeyCode::None;
    char character = 0;
    bool shift = false, control = false, alt = false;
    Vector2 delta;
    void Use() { type = EventType::Used; }
    static GUIEvent& current();
};

// One control drawn in a frame, as a test reads it. The rectangle is in GUI coordinates
// (pixels from the top left of the screen) after groups, windows, areas and GUI::matrix.
struct GUICommand {
    std::string kind;       // "Label", "Box", "Button", "Toggle", "DrawTexture", "Window", "HorizontalSlider", ...
    Rect rect;
    std::string text;
    std::string texture;    // name of the texture drawn or shown
    std::string style;
    std::string controlName;
    Color color = Color::white;
    Color backgroundColor = Color::white;
    Color contentColor = Color::white;
    int depth = 0;
    int windowId = -1;      // the window the control is in
    float value = 0.0f;     // slider value, toggle state
    bool enabled = true;
    int fontSize = 0;
};

// The immediate-mode GUI. Controls record a command in the frame's log (cleared at the
// start of every frame) and return their state; nothing is drawn and the real pointer
// never clicks them. A test or script decides what the "user" does:
//  - ScriptClick(text): the next Button / RepeatButton / Toggle drawn with that text (or
//    the control named so with SetNextControlName) is clicked once;
//  - ScriptValue(name, value): the slider named `name` returns `value` (once);
//  - ScriptText(name, text): the text field named `name` returns `text` (once).
// Enable() (or any GUI call) registers the GUI with the engine and turns on the engine's
// OnGUI calls; an engine reset turns them off again. color, backgroundColor, contentColor,
// enabled, depth, matrix and changed go back to their defaults at every frame start.
class GUI {
public:
    static inline Color color = Color::white;
    static inline Color backgroundColor = Color::white;
    static inline Color contentColor = Color::white;
    static inline bool enabled = true;
    static inline bool changed = false;
    static inline int depth = 0;
    static inline Matrix4x4 matrix = Matrix4x4::identity;
    static inline std::string tooltip;
    static GUISkin& skin();
    static void set_skin(const GUISkin* skin);

    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static bool RepeatButton(const Rect& position, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style);
    static float HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue);
    static float VerticalSlider(const Rect& position, float value, float topValue, float bottomValue);
    static float HorizontalScrollbar(const Rect& position, float value, float size, float leftValue, float rightValue);
    static std::string TextField(const Rect& position, const std::string& text, int maxLength = -1);
    static std::string TextArea(const Rect& position, const std::string& text, int maxLength = -1);
    static int Toolbar(const Rect& position, int selected, const std::vector<std::string>& texts);
    static int SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true, float imageAspect = 0.0f);
    static void DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture>& image, const Rect& texCoords,
                                         bool alphaBlend = true);

    // A window: `function(id)` draws its contents, in coordinates relative to the window.
    static Rect Window(int id, const Rect& clientRect, const std::function<void(int)>& function, const GUIContent& title);
    static Rect ModalWindow(int id, const Rect& clientRect, const std::function<void(int)>& function,
                            const GUIContent& title);
    static void DragWindow() {}
    static void DragWindow(const Rect&) {}
    static void BringWindowToFront(int) {}
    static void FocusWindow(int) {}

    static void BeginGroup(const Rect& position);
    static void EndGroup();
    static Vector2 BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect);
    static void EndScrollView();

    static void SetNextControlName(const std::string& name);
    static std::string GetNameOfFocusedControl();
    static void FocusControl(const std::string& name);

    // ---- log and scripting ----
    static const std::vector<GUICommand>& log();
    static std::vector<const GUICommand*> Find(const std::string& kind);
    static bool Drew(const std::string& kind, const std::string& text);
    static void ScriptClick(const std::string& textOrName);
    static void ScriptValue(const std::string& name, float value);
    static void ScriptText(const std::string& name, const std::string& text);

    static void Enable();
    // Engine side: a new frame (clears the log and the per-frame state).
    static void BeginFrame();

    // Where controls go (layout and windows use it).
    static Rect ToScreen(const Rect& local);
    static GUICommand& Record(const std::string& kind, const Rect& position, const GUIContent& content,
                              const GUIStyle* style);
    static bool TakeClick(const std::string& text);
};

// Per-control size options for GUILayout.
struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight, StretchWidth, StretchHeight };
    Type type;
    float value;
};

// Automatically placed controls: each goes below the previous one (or beside it inside
// BeginHorizontal), in the current area (the screen, a BeginArea rectangle or a window).
// Without options a control is as wide as its area in a vertical run and as wide as its
// content in a horizontal one; its height comes from its style.
class GUILayout {
public:
    using Options = std::vector<GUILayoutOption>;

    static void Label(const GUIContent& content, const Options& options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, const Options& options = {});
    static void Box(const GUIContent& content, const Options& options = {});
    static bool Button(const GUIContent& content, const Options& options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, const Options& options = {});
    static bool RepeatButton(const GUIContent& content, const Options& options = {});
    static bool Toggle(bool value, const GUIContent& content, const Options& options = {});
    static float HorizontalSlider(float value, float leftValue, float rightValue, const Options& options = {});
    static float VerticalSlider(float value, float topValue, float bottomValue, const Options& options = {});
    static std::string TextField(const std::string& text, const Options& options = {});
    static std::string TextArea(const std::string& text, const Options& options = {});
    static int Toolbar(int selected, const std::vector<std::string>& texts, const Options& options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(const Options& options = {});
    static void EndHorizontal();
    static void BeginVertical(const Options& options = {});
    static void EndVertical();
    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static Vector2 BeginScrollView(const Vector2& scrollPosition, const Options& options = {});
    static void EndScrollView();
    static Rect Window(int id, const Rect& screenRect, const std::function<void(int)>& function, const GUIContent& title,
                       const Options& options = {});

    static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::FixedWidth, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::FixedHeight, h}; }
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
    static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
    static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
    static GUILayoutOption ExpandWidth(bool e) { return {GUILayoutOption::Type::StretchWidth, e ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool e) { return {GUILayoutOption::Type::StretchHeight, e ? 1.0f : 0.0f}; }

    // The next rectangle of the current run for a control of that style and content.
    static Rect GetRect(const GUIContent& content, const GUIStyle& style, const Options& options = {});
    static Rect GetRect(float width, float height, const Options& options = {});
};

// Conversions between GUI coordinates (top left) and screen coordinates (bottom left).
class GUIUtility {
public:
    static Vector2 GUIToScreenPoint(const Vector2& guiPoint);
    static Vector2 ScreenToGUIPoint(const Vector2& screenPoint);
    static Rect GUIToScreenRect(const Rect& guiRect);
    static Rect ScreenToGUIRect(const Rect& screenRect);
    static inline int hotControl = 0;
    static inline int keyboardControl = 0;
    static void ExitGUI() {}
    static void RotateAroundPivot(float angle, const Vector2& pivotPoint);
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivotPoint);
};

} // namespace platform
