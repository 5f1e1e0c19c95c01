/*
 * Draws labelled editor rows for numbers, switches, text and vectors. Each editing row shows the
 * current value, writes the result back through its reference and returns whether it differs.
 * Number fields pass through FormatNumber and ParseNumber on every call, edited or not, so the two
 * must agree exactly.
 */
#include "camera_input/utils/gui_utils.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/gui/gui.h"

namespace game::utils {

namespace {

void RowLabel(const std::string& label, bool limited = true) {
    if (limited)
        GUILayout::Label(GUIContent(label), {GUILayout::MaxWidth(GUIUtils::labelMaxWidth)});
    else
        GUILayout::Label(GUIContent(label));
}

} // namespace

std::string GUIUtils::FormatNumber(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // an untouched field does not count as a change. It also ignores the locale.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0");
}

std::optional<float> GUIUtils::ParseNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return std::nullopt;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*first == '+') ++first;
    float out = 0.0f;
    auto r = std::from_chars(first, last, out, std::chars_format::general);
    // The whole text must be a finite number: "1.5x" leaves a rest and "inf" is not finite, so
    // both give no value.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(out)) return std::nullopt;
    return out;
}

bool GUIUtils::SliderEdit(const std::string& label, float min, float max, float& value) {
    GUILayout::BeginHorizontal();
    RowLabel(label);
    GUI::SetNextControlName(label);
    float edited = GUILayout::HorizontalSlider(value, min, max);
    // The slider and its field need different names, because both belong to the same label.
    GUI::SetNextControlName(label + "#field");
    const std::string typed = GUILayout::TextField(FormatNumber(edited), {GUILayout::Width(60.0f)});
    // The field starts from the slider's result, and unreadable text leaves that result standing.
    // Typing 12 in a range of 0 to 10 gives 10. The clamp runs without an edit too, so a value
    // outside the range is pulled in and reported as changed.
    if (auto number = ParseNumber(typed)) edited = Mathf::Clamp(*number, min, max);
    GUILayout::EndHorizontal();
    const bool changed = edited != value;
    value = edited;
    return changed;
}

bool GUIUtils::SliderEdit(const std::string& label, int min, int max, int& value) {
    GUILayout::BeginHorizontal();
    RowLabel(label, false);
    GUI::SetNextControlName(label);
    const float slid = GUILayout::HorizontalSlider(static_cast<float>(value), static_cast<float>(min),
                                                   static_cast<float>(max));
    int edited = Mathf::Clamp(Mathf::RoundToInt(slid), min, max);
    GUI::SetNextControlName(label + "#field");
    const std::string typed = GUILayout::TextField(std::to_string(edited), {GUILayout::Width(60.0f)});
    // Fractions are accepted and rounded: 2.7 becomes 3.
    if (auto number = ParseNumber(typed)) edited = Mathf::Clamp(Mathf::RoundToInt(*number), min, max);
    GUILayout::EndHorizontal();
    const bool changed = edited != value;
    value = edited;
    return changed;
}

bool GUIUtils::Toggle(const std::string& label, bool& value) {
    GUILayout::BeginHorizontal();
    RowLabel(label);
    GUI::SetNextControlName(label);
    const bool edited = GUILayout::Toggle(value, GUIContent(""));
    GUILayout::EndHorizontal();
    const bool changed = edited != value;
    value = edited;
    return changed;
}

bool GUIUtils::String(const std::string& label, std::string& value) {
    GUILayout::BeginHorizontal();
    RowLabel(label);
    GUI::SetNextControlName(label);
    std::string edited = GUILayout::TextField(value);
    GUILayout::EndHorizontal();
    const bool changed = edited != value;
    value = std::move(edited);
    return changed;
}

// Edits values in place; count must not exceed 3, the number of suffixes.
bool GUIUtils::Components(const std::string& label, float* values, int count) {
    static const char* suffix[] = {".x", ".y", ".z"};
    GUILayout::BeginHorizontal();
    RowLabel(label);
    std::vector<std::string> typed;
    for (int i = 0; i < count; ++i) {
        GUI::SetNextControlName(label + suffix[i]);
        // All fields are drawn before any text is read, so bad input in one cannot leave the row
        // short of a field.
        typed.push_back(GUILayout::TextField(FormatNumber(values[i])));
    }
    GUILayout::EndHorizontal();
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        auto number = ParseNumber(typed[static_cast<size_t>(i)]);
        // The first unreadable component ends the reading, but earlier ones are kept: "1", "x",
        // "3" updates only the first.
        if (!number) break;
        if (*number != values[i]) changed = true;
        values[i] = *number;
    }
    return changed;
}

bool GUIUtils::Vector2(const std::string& label, platform::Vector2& value) {
    // Components works on a plain array, so the vector is copied out and back in.
    float v[2] = {value.x, value.y};
    const bool changed = Components(label, v, 2);
    value = platform::Vector2(v[0], v[1]);
    return changed;
}

bool GUIUtils::Vector3(const std::string& label, platform::Vector3& value) {
    float v[3] = {value.x, value.y, value.z};
    const bool changed = Components(label, v, 3);
    value = platform::Vector3(v[0], v[1], v[2]);
    return changed;
}

void GUIUtils::Separator(const std::string& label, float height) {
    GUILayout::Box(GUIContent(label), {GUILayout::ExpandWidth(true), GUILayout::Height(height)});
}

int GUIUtils::Selection(const std::string&, const std::vector<std::string>&, int) { return 0; }

} // namespace game::utils
