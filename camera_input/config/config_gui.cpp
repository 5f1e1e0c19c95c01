/*
 * Draws the tuning window and writes edits straight into the stored sets and transition times, not
 * into the eased current values. OnGUI gates the drawing, DrawLiveGUI lays out the window and
 * walks the sets, and DrawParameter picks the widget for one parameter and reports whether it
 * changed. That result ends the pass over a set early.
 */
#include "camera_input/config/config.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/utils/gui_utils.h"

namespace game {

using utils::GUIUtils;

void Config::OnGUI() {
    if constexpr (!platform::Debug::isDebugBuild) return;
    if (enableLiveGUI) DrawLiveGUI();
}

// The widgets edit the value in place, so the result only tells the caller that something changed.
// A range's own min and max bound its slider.
bool Config::DrawParameter(const std::string& name, Param& param) {
    if (auto* range = dynamic_cast<RangeParam*>(&param)) return GUIUtils::SliderEdit(name, range->min, range->max, range->value);
    if (auto* flag = dynamic_cast<BoolParam*>(&param)) return GUIUtils::Toggle(name, flag->value);
    if (auto* v2 = dynamic_cast<Vector2Param*>(&param)) return GUIUtils::Vector2(name, v2->value);
    if (auto* v3 = dynamic_cast<Vector3Param*>(&param)) return GUIUtils::Vector3(name, v3->value);
    if (auto* text = dynamic_cast<StringParam*>(&param)) return GUIUtils::String(name, text->value);
    if (auto* selection = dynamic_cast<SelectionParam*>(&param)) {
        // This widget returns the chosen index instead of editing it, so the change is found by
        // comparing before the index is stored.
        const int chosen = GUIUtils::Selection(name, selection->value, selection->index);
        const bool changed = chosen != selection->index;
        selection->index = chosen;
        return changed;
    }
    return false;
}

void Config::DrawLiveGUI() {
    const float screenWidth = static_cast<float>(Screen::width);
    const float screenHeight = static_cast<float>(Screen::height);
    const float width = Mathf::Min(WindowSize.x, screenWidth);
    const float height = Mathf::Min(WindowSize.y, screenHeight);
    // WindowPos.x is the gap from the right edge: on a screen 1920 wide, a 400 wide window with a
    // gap of 10 starts at 1510.
    const Rect window(screenWidth - width - WindowPos.x, WindowPos.y, width, height);

    CameraManager* manager = CameraManager::Instance();
    // The skin is shared GUI state, so it is remembered here and put back after the window call,
    // but only when it was replaced.
    const GUISkin* previousSkin = &GUI::skin();
    const bool skinned = manager && manager->GuiSkin;
    if (skinned) GUI::set_skin(manager->GuiSkin.get());

    GUILayout::Window(GetInstanceID(), window, [this](int) {
        scrolling = GUILayout::BeginScrollView(scrolling);
        // "All" takes entry 0, which moves each set one place up: set s is entry s + 1.
        std::vector<std::string> choices{"All"};
        for (const std::string& name : Params.Names()) choices.push_back(name);
        modeIndex = GUIUtils::Selection("Show modes", choices, modeIndex);

        for (int s = 0; s < Params.Count(); ++s) {
            // With modeIndex 2, only the set at position 1 is drawn; 0 lets every set through.
            if (modeIndex != 0 && modeIndex != s + 1) continue;
            GUIUtils::Separator(Params.NameAt(s), 23.0f);
            ParamTable& set = Params.At(s);
            // Each edit goes straight into the set; the rest of that set waits for the next pass.
            for (int i = 0; i < set.Count(); ++i)
                if (DrawParameter(set.NameAt(i), set.At(i))) break;
        }

        GUIUtils::Separator("", 1.0f);
        GUIUtils::Toggle("Show transitions", showTransitions);
        if (showTransitions) {
            GUIUtils::Separator("Transitions", 23.0f);
            for (int s = 0; s < Params.Count(); ++s) {
                const std::string& name = Params.NameAt(s);
                const float* seconds = Transitions.Find(name);
                // A set without an entry shows the default of 0.25 s, and gets an entry of its own
                // only once the slider is moved.
                float edited = seconds ? *seconds : DefaultTransitionTime;
                if (GUIUtils::SliderEdit(name, 0.0f, 2.0f, edited)) {
                    Transitions.Put(name, edited);
                    break;
                }
            }
        }
        // The breaks above leave only their loops, so the scroll view opened at the top is closed
        // on every pass.
        GUILayout::EndScrollView();
    }, GUIContent("Live GUI"));

    if (skinned) GUI::set_skin(previousSkin);
}

} // namespace game
