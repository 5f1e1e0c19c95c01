/*
 * Runs an immediate-mode GUI as a recorder: a control call works out its final rectangle, appends
 * a GUICommand to a log and takes its result from input queued by the Script functions. One
 * GuiState holds the log, the queued input and two stacks, drawing contexts (windows and groups)
 * and layout runs. GUILayout calls take a rectangle from the innermost run, move that run's cursor
 * and pass the rectangle on to the matching GUI call. Begin and End calls must pair up, since a
 * context remembers how many layout runs existed when it opened and drops the later ones when it
 * closes. BeginFrame empties the log and both stacks, while queued input, focus and the chosen
 * skin stay until they are used, replaced or reset.
 */
#include "platform/gui/gui.h"

#include <algorithm>
#include <map>

#include "platform/frame/engine.h"
#include "platform/input/input.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/render/screen.h"

namespace platform {

namespace {

constexpr float kWindowTitleHeight = 20.0f;

// One stretch of automatic layout, running down or across. Place hands out rectangles at its
// cursor, and EndRun folds its size back into the parent.
struct LayoutRun {
    Rect area;            // in the coordinates of its context
    bool horizontal = false;
    bool isArea = false;  // BeginArea / a window's base run: the parent does not advance
    // Cursor: the top left corner of the next control, in the same coordinates as area.
    float x = 0.0f, y = 0.0f;
    float extent = 0.0f;  // largest size across the run's direction
};

// One level of nested coordinates. The offset is already the sum of the outer ones, so only the
// innermost context has to be read.
struct Context {
    Vector2 offset;       // added to every rectangle drawn in it
    int windowId = -1;
    size_t layoutBase = 0;  // layout runs below this index belong to outer contexts
};

struct GuiState {
    std::vector<GUICommand> log;
    // Clicks form a list, so scripting the same text twice gives two clicks. Values and texts are
    // maps, where a second entry for a name replaces the first.
    std::vector<std::string> clicks;
    std::map<std::string, float> values;
    std::map<std::string, std::string> texts;
    std::vector<Context> contexts;
    std::vector<LayoutRun> layout;
    std::string nextControlName;
    std::string focused;
    const GUISkin* skin = nullptr;
};

GuiState& State() {
    static GuiState state;
    return state;
}

// Ties the GUI to the engine's life cycle. OnReset replaces the whole state, so queued clicks,
// focus and the selected skin are lost there, unlike at a frame start.
class GuiModule : public EngineModule {
public:
    GuiModule() { order = -50; }
    void FrameStart() override { GUI::BeginFrame(); }
    void OnReset() override {
        State() = GuiState();
        GUI::BeginFrame();
        GUIUtility::hotControl = GUIUtility::keyboardControl = 0;
    }
};

GuiModule& Module() {
    static GuiModule module;
    return module;
}

// Can be called any number of times: the module is added only when absent, but callOnGUI is set on
// every call so that it comes back on after being turned off.
void Ensure() {
    Engine& engine = Engine::Instance();
    if (!engine.HasModule(&Module())) engine.AddModule(&Module());
    engine.callOnGUI = true;
}

// With a window at (100, 50) and a group at (10, 20) inside it, the innermost context holds (110,
// 70).
Vector2 Offset() {
    auto& contexts = State().contexts;
    return contexts.empty() ? Vector2::zero : contexts.back().offset;
}

int WindowId() {
    auto& contexts = State().contexts;
    return contexts.empty() ? -1 : contexts.back().windowId;
}

// Hands over the pending name and clears it, so one SetNextControlName names just one recorded
// command. The clear is needed because a moved-from string has no guaranteed content.
std::string TakeName() {
    std::string name = std::move(State().nextControlName);
    State().nextControlName.clear();
    return name;
}

// Pushes a drawing context for the life of the guard (windows, groups, scroll views).
struct ContextGuard {
    ContextGuard(Vector2 origin, int windowId, const Rect* layoutArea) {
        auto& s = State();
        Context c;
        c.offset = Offset() + origin;
        c.windowId = windowId;
        // Taken before the window's own run is pushed, so that run lies above the base and goes
        // away with the context.
        c.layoutBase = s.layout.size();
        s.contexts.push_back(c);
        if (layoutArea) {
            LayoutRun run;
            run.area = *layoutArea;
            run.isArea = true;
            run.x = layoutArea->x;
            run.y = layoutArea->y;
            s.layout.push_back(run);
        }
    }
    ~ContextGuard() {
        auto& s = State();
        // The guarded callback can itself empty the context stack, for example with an extra
        // EndGroup, and then there is nothing left to pop.
        if (s.contexts.empty()) return;
        // The min makes resize only shrink the stack. A larger size would append blank runs.
        s.layout.resize(std::min(s.layout.size(), s.contexts.back().layoutBase));
        s.contexts.pop_back();
    }
};

// Accepts the two limits in either order, which lets a slider run from 10 down to 0.
float Clamp(float v, float a, float b) { return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b)); }

const GUIStyle& Skin(const GUIStyle GUISkin::*member) { return GUI::skin().*member; }

} // namespace

// ---------------------------------------------------------------- styles

float GUIStyle::lineHeight() const {
    // The default size of 13 gives a line height of 14.95; the result is not rounded.
    const int size = fontSize > 0 ? fontSize : 13;
    return static_cast<float>(size) * 1.15f;
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    const int size = fontSize > 0 ? fontSize : 13;
    const Font& f = font ? *font : *Font::Default();
    float w = 0.0f, h = 0.0f;
    if (content.image) {
        w = static_cast<float>(content.image->width());
        h = static_cast<float>(content.image->height());
    }
    if (!content.text.empty()) {
        int lines = 1;
        float widest = 0.0f;
        size_t start = 0;
        // Measures line by line and keeps the widest. A newline at the end counts as starting
        // another line, so "a\n" is two lines high.
        for (;;) {
            const size_t nl = content.text.find('\n', start);
            widest = Mathf::Max(widest, f.MeasureLine(std::string_view(content.text).substr(
                                                          start, nl == std::string::npos ? std::string::npos : nl - start),
                                                      size));
            if (nl == std::string::npos) break;
            ++lines;
            start = nl + 1;
        }
        w += widest;
        h = Mathf::Max(h, lines * lineHeight());
    } else if (!content.image) {
        // Empty content still takes up one line of height, so an empty text field does not
        // collapse.
        h = lineHeight();
    }
    w += static_cast<float>(padding.horizontal());
    h += static_cast<float>(padding.vertical());
    // Fixed sizes come last and replace the measured size together with its padding.
    if (fixedWidth > 0.0f) w = fixedWidth;
    if (fixedHeight > 0.0f) h = fixedHeight;
    return Vector2(w, h);
}

// For wrapped text, estimates the line count from the unwrapped width instead of breaking at
// words. Text 250 wide in a width of 104 with padding 2, 2, 1, 2 has 100 to fill, so it needs 3
// lines: 44.85 plus 3 is 47.85 at the default font size.
float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0.0f) return fixedHeight;
    if (!wordWrap) return CalcSize(content).y;
    const int size = fontSize > 0 ? fontSize : 13;
    const Font& f = font ? *font : *Font::Default();
    // At least 1, so that padding wider than the control cannot cause a division by zero or a
    // negative line count.
    const float inner = Mathf::Max(1.0f, width - padding.horizontal());
    const float textWidth = f.MeasureLine(content.text, size);
    const int lines = Mathf::Max(1, static_cast<int>(std::ceil(textWidth / inner)));
    return lines * lineHeight() + padding.vertical();
}

// Compares the name stored in each style, not the member it sits in. Built-in styles win over
// custom ones of the same name, and null means no match. The pointer refers into this skin, so
// changing customStyles can invalidate it.
const GUIStyle* GUISkin::FindStyle(const std::string& styleName) const {
    for (const GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &window, &horizontalSlider,
                              &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb, &horizontalScrollbar,
                              &verticalScrollbar, &scrollView})
        if (s->name == styleName) return s;
    for (const GUIStyle& s : customStyles)
        if (s.name == styleName) return &s;
    return nullptr;
}

// Built once, on first use, and returned by mutable reference: a change made through it stays for
// the rest of the process, and OnReset does not undo it. Padding is given as left, right, top,
// bottom.
GUISkin& GUISkin::Default() {
    static GUISkin skin = [] {
        GUISkin s;
        s.box.padding = {6, 6, 3, 3};
        s.box.alignment = TextAnchor::UpperCenter;
        s.box.normal.textColor = Color::white;
        s.button.padding = {6, 6, 3, 3};
        s.button.alignment = TextAnchor::MiddleCenter;
        s.button.normal.textColor = Color::white;
        s.toggle.padding = {15, 0, 3, 0};
        s.label.padding = {2, 2, 1, 2};
        s.label.wordWrap = true;
        s.label.normal.textColor = Color::white;
        s.textField.padding = {3, 3, 3, 3};
        s.textArea.padding = {3, 3, 3, 3};
        s.window.padding = {8, 8, 18, 8};
        s.window.alignment = TextAnchor::UpperCenter;
        // Sliders are measured with empty content, which would otherwise make them one text line
        // high.
        s.horizontalSlider.fixedHeight = 12.0f;
        s.verticalSlider.fixedWidth = 12.0f;
        // fixedWidth only affects CalcSize. With stretching left on, Place would widen the slider
        // to the full area in a vertical run.
        s.verticalSlider.stretchWidth = false;
        return s;
    }();
    return skin;
}

// ---------------------------------------------------------------- events

GUIEvent& GUIEvent::current() {
    // A single shared event that BeginFrame overwrites, so a Use() lasts until the next frame
    // starts.
    static GUIEvent event;
    return event;
}

// ---------------------------------------------------------------- GUI

GUISkin& GUI::skin() {
    const GUISkin* s = State().skin;
    return s ? const_cast<GUISkin&>(*s) : GUISkin::Default();
}

// Keeps only the pointer, so the caller must keep the skin alive while it is selected. Null goes
// back to the default skin.
void GUI::set_skin(const GUISkin* s) { State().skin = s; }

void GUI::Enable() { Ensure(); }

void GUI::BeginFrame() {
    auto& s = State();
    s.log.clear();
    // Clearing both stacks keeps a Begin without its End from shifting the controls of the next
    // frame.
    s.contexts.clear();
    s.layout.clear();
    s.nextControlName.clear();
    color = backgroundColor = contentColor = Color::white;
    enabled = true;
    changed = false;
    depth = 0;
    matrix = Matrix4x4::identity;
    tooltip.clear();
    GUIEvent& e = GUIEvent::current();
    e = GUIEvent();
    e.type = EventType::Repaint;
    // The mouse is read only once the GUI is registered with the engine; until then the event
    // keeps its default position.
    if (Engine::Instance().HasModule(&Module())) {
        const Vector3 mouse = Input::mousePosition();
        e.mousePosition = GUIUtility::ScreenToGUIPoint(Vector2(mouse.x, mouse.y));
    }
}

// Adds the context offset first and applies the matrix after it, so the matrix works on
// whole-screen GUI coordinates. Two opposite corners are transformed and then sorted by min and
// max, which keeps the size positive under a mirroring scale. Scaling by 2 turns (10, 10, 20, 20)
// into (20, 20, 40, 40).
Rect GUI::ToScreen(const Rect& local) {
    const Vector2 o = Offset();
    const Rect r(local.x + o.x, local.y + o.y, local.width, local.height);
    if (matrix == Matrix4x4::identity) return r;
    const Vector3 a = matrix.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f));
    const Vector3 b = matrix.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f));
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

// The common path of the controls: it captures the current colors, depth, window and enabled flag
// at the time of the call, so later changes do not alter commands already logged. The returned
// reference points into the log vector and is valid only until the next Record or BeginFrame.
GUICommand& GUI::Record(const std::string& kind, const Rect& position, const GUIContent& content, const GUIStyle* style) {
    Ensure();
    GUICommand c;
    c.kind = kind;
    c.rect = ToScreen(position);
    c.text = content.text;
    if (content.image) c.texture = content.image->name;
    if (style) {
        c.style = style->name;
        c.fontSize = style->fontSize;
    }
    c.controlName = TakeName();
    c.color = color;
    c.backgroundColor = backgroundColor;
    c.contentColor = contentColor;
    c.depth = depth;
    c.windowId = WindowId();
    c.enabled = enabled;
    // The last recorded control with a tooltip sets it, wherever the mouse is. A control without
    // one leaves the earlier text in place.
    if (!content.tooltip.empty()) tooltip = content.tooltip;
    State().log.push_back(c);
    return State().log.back();
}

// Uses up the oldest queued click that matches exactly. Empty text is refused, so a control
// without a text or a name cannot match through it.
bool GUI::TakeClick(const std::string& text) {
    if (text.empty()) return false;
    auto& clicks = State().clicks;
    auto it = std::find(clicks.begin(), clicks.end(), text);
    if (it == clicks.end()) return false;
    clicks.erase(it);
    return true;
}

void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, Skin(&GUISkin::label)); }
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Record("Label", position, content, &style);
}

void GUI::Box(const Rect& position, const GUIContent& content) { Box(position, content, Skin(&GUISkin::box)); }
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Record("Box", position, content, &style);
}

bool GUI::Button(const Rect& position, const GUIContent& content) { return Button(position, content, Skin(&GUISkin::button)); }
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUICommand& c = Record("Button", position, content, &style);
    const std::string name = c.controlName;
    // The name is tried only if the text did not match, so one draw uses at most one click.
    // enabled is tested last, which means a disabled button still uses up its click.
    const bool clicked = (TakeClick(content.text) || TakeClick(name)) && enabled;
    State().log.back().value = clicked ? 1.0f : 0.0f;
    return clicked;
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content) {
    GUICommand& c = Record("RepeatButton", position, content, &Skin(&GUISkin::button));
    const std::string name = c.controlName;
    // True for one draw per queued click; there is no held state, so a longer press takes several
    // ScriptClick calls.
    return (TakeClick(content.text) || TakeClick(name)) && enabled;
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) {
    return Toggle(position, value, content, Skin(&GUISkin::toggle));
}
// The GUI keeps no toggle state: the caller must store the returned value and pass it in again
// next frame.
bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style) {
    GUICommand& c = Record("Toggle", position, content, &style);
    const std::string name = c.controlName;
    if ((TakeClick(content.text) || TakeClick(name)) && enabled) {
        value = !value;
        changed = true;
    }
    State().log.back().value = value ? 1.0f : 0.0f;
    return value;
}

namespace {
// Shared by the sliders and the scrollbar. A queued value is found by control name only, so an
// unnamed slider just returns its input, clamped.
float Slider(const char* kind, const Rect& position, float value, float a, float b, const GUIStyle& style) {
    GUICommand& c = GUI::Record(kind, position, GUIContent(), &style);
    const std::string name = c.controlName;
    auto& values = State().values;
    if (auto it = values.find(name); !name.empty() && it != values.end()) {
        if (GUI::enabled) {
            value = it->second;
            GUI::changed = true;
        }
        // Erased even when the GUI is disabled, so a value meant for a disabled slider does not
        // show up later when it is enabled.
        values.erase(it);
    }
    // Applies to the caller's value as well: 150 in a range of 0 to 100 comes back as 100, without
    // setting changed.
    value = Clamp(value, a, b);
    State().log.back().value = value;
    return value;
}

// The text counterpart of Slider: a queued text replaces the caller's once, matched by control
// name.
std::string Field(const char* kind, const Rect& position, const std::string& text, int maxLength, const GUIStyle& style) {
    GUICommand& c = GUI::Record(kind, position, GUIContent(text), &style);
    const std::string name = c.controlName;
    std::string result = text;
    auto& texts = State().texts;
    if (auto it = texts.find(name); !name.empty() && it != texts.end()) {
        if (GUI::enabled) {
            result = it->second;
            GUI::changed = true;
        }
        texts.erase(it);
    }
    // The limit counts bytes, not characters, and also cuts text passed in by the caller. A
    // negative maxLength means no limit, and 0 gives an empty string.
    if (maxLength >= 0 && static_cast<int>(result.size()) > maxLength) result.resize(static_cast<size_t>(maxLength));
    // Record logged the incoming text; this replaces it with the result so that Drew sees what the
    // field now holds.
    State().log.back().text = result;
    return result;
}
} // namespace

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue) {
    return Slider("HorizontalSlider", position, value, leftValue, rightValue, Skin(&GUISkin::horizontalSlider));
}

float GUI::VerticalSlider(const Rect& position, float value, float topValue, float bottomValue) {
    return Slider("VerticalSlider", position, value, topValue, bottomValue, Skin(&GUISkin::verticalSlider));
}

float GUI::HorizontalScrollbar(const Rect& position, float value, float size, float leftValue, float rightValue) {
    // The value is the near edge of the thumb, so the range ends one thumb size early. From 0 to
    // 100 with size 20 the limit is 80; from 100 to 0 it is 20.
    const float maxValue = rightValue >= leftValue ? rightValue - size : rightValue + size;
    return Slider("HorizontalScrollbar", position, value, leftValue, maxValue, Skin(&GUISkin::horizontalScrollbar));
}

std::string GUI::TextField(const Rect& position, const std::string& text, int maxLength) {
    return Field("TextField", position, text, maxLength, Skin(&GUISkin::textField));
}

std::string GUI::TextArea(const Rect& position, const std::string& text, int maxLength) {
    return Field("TextArea", position, text, maxLength, Skin(&GUISkin::textArea));
}

// Passing the number of texts as the column count is what makes SelectionGrid log the kind
// "Toolbar".
int GUI::Toolbar(const Rect& position, int selected, const std::vector<std::string>& texts) {
    return SelectionGrid(position, selected, texts, static_cast<int>(texts.size()));
}

// Logged as one command whose text joins the entries with a bar, such as "A|B|C". The entries are
// clicked by their own texts; the control name is not looked up.
int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) joined += (i ? "|" : "") + texts[i];
    GUICommand& c = Record(xCount == static_cast<int>(texts.size()) ? "Toolbar" : "SelectionGrid", position,
                           GUIContent(joined), &Skin(&GUISkin::button));
    (void)c;
    // While disabled the clicks are not looked at, so they stay queued, unlike those of a Button.
    if (enabled)
        for (size_t i = 0; i < texts.size(); ++i)
            if (TakeClick(texts[i])) {
                // Clicking the entry that is already selected uses up the click but does not count
                // as a change.
                if (selected != static_cast<int>(i)) changed = true;
                selected = static_cast<int>(i);
                break;
            }
    State().log.back().value = static_cast<float>(selected);
    return selected;
}

// Only the rectangle and the texture's name reach the log; scale mode, blending and aspect have no
// effect on it.
void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image, ScaleMode, bool, float) {
    GUICommand& c = Record("DrawTexture", position, GUIContent(image), nullptr);
    if (!image) c.texture.clear();
}

// Logged under the same kind as DrawTexture, so Find("DrawTexture") returns both.
void GUI::DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture>& image, const Rect&, bool) {
    Record("DrawTexture", position, GUIContent(image), nullptr);
}

// Runs the callback at once, inside a context whose origin is the window's corner. The rectangle
// comes back unchanged, as nothing moves or resizes the window.
Rect GUI::Window(int id, const Rect& clientRect, const std::function<void(int)>& function, const GUIContent& title) {
    GUICommand& c = Record("Window", clientRect, title, &Skin(&GUISkin::window));
    // Record filled in the surrounding window's id. It must be replaced before the callback runs,
    // because commands recorded there can reallocate the log and invalidate c.
    c.windowId = id;
    // Layout starts below the title bar: a 200x100 window gives the area (0, 20, 200, 80).
    // Controls with explicit rectangles still count from the window's top corner. A window lower
    // than its title gets height 0.
    const Rect inside(0.0f, kWindowTitleHeight, clientRect.width, Mathf::Max(0.0f, clientRect.height - kWindowTitleHeight));
    ContextGuard guard(Vector2(clientRect.x, clientRect.y), id, &inside);
    if (function) function(id);
    return clientRect;
}

Rect GUI::ModalWindow(int id, const Rect& clientRect, const std::function<void(int)>& function, const GUIContent& title) {
    return Window(id, clientRect, function, title);
}

// Moves the origin and keeps the window id, but pushes no layout run. The first GUILayout call
// inside gets a screen-sized one from CurrentRun, starting at the group's origin.
void GUI::BeginGroup(const Rect& position) {
    Ensure();
    auto& s = State();
    Context c;
    c.offset = Offset() + Vector2(position.x, position.y);
    c.windowId = WindowId();
    c.layoutBase = s.layout.size();
    s.contexts.push_back(c);
}

void GUI::EndGroup() {
    auto& s = State();
    if (s.contexts.empty()) {
        Debug::LogError("GUI Error: You are popping more GUIClips than you pushed.");
        return;
    }
    // Drops layout runs that were opened inside the group and not closed.
    s.layout.resize(std::min(s.layout.size(), s.contexts.back().layoutBase));
    s.contexts.pop_back();
}

// Logs the view in the outer coordinates first, then opens a group shifted by the scroll. With the
// view at y 10 and scrolled by 50, content at y 60 is recorded at 20. Content outside the view is
// not cut off, and the scroll position is returned as given.
Vector2 GUI::BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect) {
    Record("ScrollView", position, GUIContent(), &Skin(&GUISkin::scrollView));
    BeginGroup(Rect(position.x - scrollPosition.x - viewRect.x, position.y - scrollPosition.y - viewRect.y, 0, 0));
    return scrollPosition;
}

void GUI::EndScrollView() { EndGroup(); }

void GUI::SetNextControlName(const std::string& name) { State().nextControlName = name; }
std::string GUI::GetNameOfFocusedControl() { return State().focused; }
// Stores the name without checking that such a control exists. It stays across frames until
// changed or reset.
void GUI::FocusControl(const std::string& name) { State().focused = name; }

const std::vector<GUICommand>& GUI::log() { return State().log; }

// The pointers refer into the log, so use them before another control is recorded or a new frame
// begins.
std::vector<const GUICommand*> GUI::Find(const std::string& kind) {
    std::vector<const GUICommand*> out;
    for (const GUICommand& c : State().log)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

bool GUI::Drew(const std::string& kind, const std::string& text) {
    for (const GUICommand& c : State().log)
        if (c.kind == kind && c.text == text) return true;
    return false;
}

// The click waits across frames until a control with that text or name takes it.
void GUI::ScriptClick(const std::string& textOrName) {
    Ensure();
    State().clicks.push_back(textOrName);
}

void GUI::ScriptValue(const std::string& name, float value) {
    Ensure();
    State().values[name] = value;
}

void GUI::ScriptText(const std::string& name, const std::string& text) {
    Ensure();
    State().texts[name] = text;
}

// ---------------------------------------------------------------- GUILayout

namespace {

// Returns the innermost run of the current context and creates a screen-sized one if the context
// has none, so runs of outer contexts are not touched from inside. The reference is lost when
// another run is pushed.
LayoutRun& CurrentRun() {
    auto& s = State();
    const size_t base = s.contexts.empty() ? 0 : s.contexts.back().layoutBase;
    if (s.layout.size() <= base) {
        LayoutRun run;
        run.area = Rect(0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        run.isArea = true;
        s.layout.push_back(run);
    }
    return s.layout.back();
}

// Settles the size in three steps, fixed sizes, then stretching, then minimum and maximum, and
// advances the cursor by the result. In a vertical area 300 wide, a stretching label 80 wide with
// MaxWidth 200 first becomes 300 and ends at 200.
Rect Place(float width, float height, bool stretchWidth, const GUILayout::Options& options) {
    LayoutRun& run = CurrentRun();
    bool fixedWidth = false;
    for (const GUILayoutOption& o : options) {
        switch (o.type) {
            case GUILayoutOption::Type::FixedWidth: width = o.value; fixedWidth = true; break;
            case GUILayoutOption::Type::FixedHeight: height = o.value; break;
            case GUILayoutOption::Type::StretchWidth: stretchWidth = o.value != 0.0f; break;
            default: break;
        }
    }
    // A horizontal run does not stretch its controls, as the first one would take up the whole
    // row.
    if (!fixedWidth && stretchWidth && !run.horizontal) width = run.area.width;
    // A second pass, so that the limits apply to the final width whatever order the options come
    // in. They bound a FixedWidth as well.
    for (const GUILayoutOption& o : options) {
        switch (o.type) {
            case GUILayoutOption::Type::MinWidth: width = Mathf::Max(width, o.value); break;
            case GUILayoutOption::Type::MaxWidth: width = Mathf::Min(width, o.value); break;
            case GUILayoutOption::Type::MinHeight: height = Mathf::Max(height, o.value); break;
            case GUILayoutOption::Type::MaxHeight: height = Mathf::Min(height, o.value); break;
            default: break;
        }
    }
    Rect r;
    if (run.horizontal) {
        r = Rect(run.x, run.y, width, height);
        run.x += width;
        run.extent = Mathf::Max(run.extent, height);
    } else {
        r = Rect(run.x, run.y, width, height);
        run.y += height;
        run.extent = Mathf::Max(run.extent, width);
    }
    return r;
}

Rect PlaceFor(const GUIContent& content, const GUIStyle& style, const GUILayout::Options& options) {
    const Vector2 size = style.CalcSize(content);
    return Place(size.x, size.y, style.stretchWidth, options);
}

// Opens a child run at the parent's cursor with the space that is left: the remaining width in a
// row, the remaining height in a column. The parent's cursor stays put until EndRun knows how much
// was used.
void BeginRun(bool horizontal) {
    Ensure();
    LayoutRun& parent = CurrentRun();
    LayoutRun child;
    const float width = parent.horizontal ? parent.area.xMax() - parent.x : parent.area.width;
    const float height = parent.horizontal ? parent.area.height : parent.area.yMax() - parent.y;
    child.area = Rect(parent.x, parent.y, width, height);
    child.horizontal = horizontal;
    child.x = parent.x;
    child.y = parent.y;
    // The push can move the runs in memory, so parent must not be used after it.
    State().layout.push_back(child);
}

void EndRun() {
    auto& s = State();
    const size_t base = s.contexts.empty() ? 0 : s.contexts.back().layoutBase;
    // The context's base run must stay, and an area can only be closed by EndArea. In both cases
    // the stack is left as it was.
    if (s.layout.size() <= base + 1 || s.layout.back().isArea) {
        Debug::LogError("GUILayout: an End without its Begin");
        return;
    }
    const LayoutRun child = s.layout.back();
    s.layout.pop_back();
    LayoutRun& parent = s.layout.back();
    // Length used along the child's own direction; extent holds the other one. A row of 50x20 and
    // 60x30 controls has used 110 and extent 30, so a vertical parent moves down by 30 and records
    // a width of 110.
    const float used = child.horizontal ? child.x - child.area.x : child.y - child.area.y;
    if (parent.horizontal) {
        const float w = child.horizontal ? used : child.extent;
        parent.x += w;
        parent.extent = Mathf::Max(parent.extent, child.horizontal ? child.extent : used);
    } else {
        const float h = child.horizontal ? child.extent : used;
        parent.y += h;
        parent.extent = Mathf::Max(parent.extent, child.horizontal ? used : child.extent);
    }
}

} // namespace

// Reserves the space as well as returning it: a second call for the same control gives the next
// slot.
Rect GUILayout::GetRect(const GUIContent& content, const GUIStyle& style, const Options& options) {
    Ensure();
    return PlaceFor(content, style, options);
}

Rect GUILayout::GetRect(float width, float height, const Options& options) {
    Ensure();
    // A bare size does not stretch unless ExpandWidth asks for it.
    return Place(width, height, false, options);
}

void GUILayout::Label(const GUIContent& content, const Options& options) { Label(content, GUI::skin().label, options); }
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, const Options& options) {
    GUI::Label(GetRect(content, style, options), content, style);
}
void GUILayout::Box(const GUIContent& content, const Options& options) {
    GUI::Box(GetRect(content, GUI::skin().box, options), content);
}
bool GUILayout::Button(const GUIContent& content, const Options& options) { return Button(content, GUI::skin().button, options); }
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, const Options& options) {
    return GUI::Button(GetRect(content, style, options), content, style);
}
bool GUILayout::RepeatButton(const GUIContent& content, const Options& options) {
    return GUI::RepeatButton(GetRect(content, GUI::skin().button, options), content);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const Options& options) {
    return GUI::Toggle(GetRect(content, GUI::skin().toggle, options), value, content);
}
float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, const Options& options) {
    return GUI::HorizontalSlider(GetRect(GUIContent(), GUI::skin().horizontalSlider, options), value, leftValue, rightValue);
}
float GUILayout::VerticalSlider(float value, float topValue, float bottomValue, const Options& options) {
    return GUI::VerticalSlider(GetRect(GUIContent(), GUI::skin().verticalSlider, options), value, topValue, bottomValue);
}
std::string GUILayout::TextField(const std::string& text, const Options& options) {
    // Sized from the text passed in, before any scripted text replaces it, so the new text affects
    // the layout only once the caller passes it back.
    return GUI::TextField(GetRect(GUIContent(text), GUI::skin().textField, options), text);
}
std::string GUILayout::TextArea(const std::string& text, const Options& options) {
    return GUI::TextArea(GetRect(GUIContent(text), GUI::skin().textArea, options), text);
}
int GUILayout::Toolbar(int selected, const std::vector<std::string>& texts, const Options& options) {
    std::string joined;
    // Joined only to measure a width that covers the texts together; GUI::Toolbar builds its own
    // text for the log.
    for (const auto& t : texts) joined += t;
    return GUI::Toolbar(GetRect(GUIContent(joined), GUI::skin().button, options), selected, texts);
}

// Moves the cursor along the run's direction only, so the gap counts in the length EndRun reports
// but not in the extent.
void GUILayout::Space(float pixels) {
    Ensure();
    LayoutRun& run = CurrentRun();
    if (run.horizontal) run.x += pixels;
    else run.y += pixels;
}

void GUILayout::FlexibleSpace() { Ensure(); }

void GUILayout::BeginHorizontal(const Options&) { BeginRun(true); }
void GUILayout::EndHorizontal() { EndRun(); }
void GUILayout::BeginVertical(const Options&) { BeginRun(false); }
void GUILayout::EndVertical() { EndRun(); }

void GUILayout::BeginArea(const Rect& screenRect) {
    Ensure();
    // Called for its side effect: it makes sure a base run lies beneath the area. Without that,
    // the area could itself be the bottom run, and EndArea would report an error instead of
    // closing it.
    CurrentRun();
    LayoutRun run;
    run.area = screenRect;
    run.isArea = true;
    run.x = screenRect.x;
    run.y = screenRect.y;
    State().layout.push_back(run);
}

void GUILayout::EndArea() {
    auto& s = State();
    const size_t base = s.contexts.empty() ? 0 : s.contexts.back().layoutBase;
    // Close runs left open inside the area, then the area itself.
    while (s.layout.size() > base + 1 && !s.layout.back().isArea) s.layout.pop_back();
    // Pops the area without moving the parent's cursor, so an area takes no space in the
    // surrounding layout.
    if (s.layout.size() > base + 1) s.layout.pop_back();
    else Debug::LogError("GUILayout: EndArea without BeginArea");
}

// Opens a vertical run and logs its area, which is the space left in the parent. The scroll
// position is passed back and does not shift the controls.
Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition, const Options& options) {
    BeginRun(false);
    (void)options;
    GUI::Record("ScrollView", State().layout.back().area, GUIContent(), &GUI::skin().scrollView);
    return scrollPosition;
}

// The parent moves on by the full height of the content placed inside.
void GUILayout::EndScrollView() { EndRun(); }

Rect GUILayout::Window(int id, const Rect& screenRect, const std::function<void(int)>& function, const GUIContent& title,
                       const Options&) {
    // Takes no space from the caller's run, and the window keeps the given size whatever its
    // contents need.
    return GUI::Window(id, screenRect, function, title);
}

// ---------------------------------------------------------------- GUIUtility

Vector2 GUIUtility::GUIToScreenPoint(const Vector2& p) { return Vector2(p.x, static_cast<float>(Screen::height) - p.y); }
// The flip is its own inverse, so both directions share a formula: on a screen 600 high, y 100
// becomes 500 and 500 becomes 100.
Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& p) { return Vector2(p.x, static_cast<float>(Screen::height) - p.y); }

// Subtracts the height too, because the corner with the smallest y changes from top to bottom. On
// a screen 600 high, y 100 with height 50 becomes 450.
Rect GUIUtility::GUIToScreenRect(const Rect& r) {
    return Rect(r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height);
}

Rect GUIUtility::ScreenToGUIRect(const Rect& r) {
    return Rect(r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height);
}

// The product applies from right to left: the existing matrix, then moving the pivot to the
// origin, rotating and moving back. It affects only controls recorded afterwards, and BeginFrame
// resets it.
void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    const Vector3 p(pivot.x, pivot.y, 0.0f);
    GUI::matrix = Matrix4x4::Translate(p) * Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angle)) *
                  Matrix4x4::Translate(-p) * GUI::matrix;
}

// Same order as the rotation, so the pivot stays in place: scaling by 2 around (100, 100) moves
// (110, 100) to (120, 100).
void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    const Vector3 p(pivot.x, pivot.y, 0.0f);
    GUI::matrix = Matrix4x4::Translate(p) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)) * Matrix4x4::Translate(-p) *
                  GUI::matrix;
}

} // namespace platform
