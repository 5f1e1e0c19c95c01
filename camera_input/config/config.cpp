/*
 * Stores named parameter sets and eases a working copy, currParams, from one set to another.
 * SetCameraMode saves the working values in oldParams and restarts the clock; Update then advances
 * the clock and interpolates each parameter between oldParams and the target set. Most getters
 * without a mode read the eased values, while getters and setters with a mode work on the stored
 * sets. LoadDefault must have filled the working tables before those values are read.
 */
#include "camera_input/config/config.h"

namespace game {

namespace {

[[noreturn]] void MissingKey(const std::string& key) {
    throw Failure("The given key '" + key + "' was not present in the dictionary.");
}

[[noreturn]] void WrongKind(const std::string& key) {
    throw Failure("Specified cast is not valid: camera parameter '" + key + "' is of another kind.");
}

template <class P>
P& As(Config::Param& p, const std::string& key) {
    // Casting the pointer rather than the reference gives null on a mismatch, so the error can
    // name the key.
    auto* typed = dynamic_cast<P*>(&p);
    if (!typed) WrongKind(key);
    return *typed;
}

} // namespace

void Config::Awake() { LoadDefault(); }

void Config::SetDefaultSets(std::vector<std::pair<std::string, ParamTable>> sets) {
    Params = SetTable();
    Transitions = TransitionTable();
    for (auto& [name, set] : sets) {
        Params.Add(name, std::move(set));
        // Each set needs a transition time as well, since GetTransitionTime throws for a mode
        // without one.
        Transitions.Put(name, DefaultTransitionTime);
    }
}

void Config::LoadDefault() {
    currentMode = DefaultMode;
    // Both working tables are filled from the default set, so Update finds its names in each and
    // has equal start and goal values until the mode changes.
    if (const ParamTable* defaults = Params.Find(DefaultMode)) CopyParams(*defaults, currParams);
    if (const ParamTable* current = Params.Find(currentMode)) CopyParams(*current, oldParams);
}

void Config::CopyParams(const ParamTable& src, ParamTable& dst) {
    for (int i = 0; i < src.Count(); ++i) {
        const std::string& name = src.NameAt(i);
        Param& from = src.At(i);
        Param* to = dst.Find(name);
        // A parameter of the same kind is overwritten in place, which keeps pointers to it, such
        // as those in easing_, usable. Otherwise a clone goes in, so the tables do not share the
        // object. Names found only in dst stay.
        if (to && to->Type() == from.Type())
            to->Set(from);
        else
            dst.Put(name, from.Clone());
    }
}

bool Config::SetCameraMode(const std::string& mode) {
    // An unknown mode or the one already active changes nothing and does not restart the
    // transition.
    if (!Params.Contains(mode) || mode == currentMode) return false;
    // Called before currentMode changes, so a callback that reads the config still sees the mode
    // being left.
    if (TransitionStartCallback) TransitionStartCallback(currentMode, mode);
    currentMode = mode;
    transitionTime = 0.0f;
    // The start is the working values, not the old mode's stored set, so a switch in
    // mid-transition does not jump: a value that has reached 4 on its way from 2 to 6 starts the
    // next blend at 4.
    CopyParams(currParams, oldParams);
    return true;
}

float Config::GetTransitionTime(const std::string& mode) const {
    const float* seconds = Transitions.Find(mode);
    if (!seconds) MissingKey(mode);
    // A zero transition time before any time has passed gives 0 / 0; the engine's Min
    // ignores the NaN and the transition counts as done.
    return Mathf::Min(transitionTime / *seconds, 1.0f);
}

void Config::Update() {
    transitionTime += Time::deltaTime;
    const ParamTable* target = Params.Find(currentMode);
    if (!target || Params.Count() == 0) return;
    const float t = GetTransitionTime(currentMode);
    // Called strictly between the ends: the frame in which t reaches 1 gets no call.
    if (t > 0.0f && t < 1.0f && TransitCallback) TransitCallback(currentMode, t);
    // The names of the first set are looked up in the three tables once, not every frame.
    if (!easing_.valid || easing_.stamp != ParamTable::StructureStamp() || easing_.goal != target) {
        easing_.easings.clear();
        const ParamTable& first = Params.At(0);
        for (int i = 0; i < first.Count(); ++i) {
            const std::string& name = first.NameAt(i);
            Param* current = currParams.Find(name);
            Param* old = oldParams.Find(name);
            Param* goal = target->Find(name);
            // A name absent from one of the three tables gets no easing, and its current value is
            // left alone.
            if (current && old && goal) easing_.easings.push_back({current, old, goal});
        }
        easing_.valid = true;
        easing_.stamp = ParamTable::StructureStamp();
        easing_.goal = target;
    }
    // Also runs after the transition, with t held at 1, which is how a change made to the active
    // stored set by SetFloat and the like reaches the working values.
    for (const Easing& e : easing_.easings) e.current->Interpolate(*e.old, *e.goal, t);
}

// --- reading -----------------------------------------------------------------------------

Config::Param& Config::CurrentParam(const std::string& key) const {
    Param* p = currParams.Find(key);
    // Reading the working values is strict: an unknown key throws, while the getters that take a
    // mode return a default.
    if (!p) MissingKey(key);
    return *p;
}

Config::Param* Config::StoredParam(const std::string& mode, const std::string& key) const {
    const ParamTable* set = Params.Find(mode);
    // Null stands for an unknown mode as well as an unknown key; getters then return their default
    // and setters do nothing.
    return set ? set->Find(key) : nullptr;
}

float Config::GetFloat(const std::string& key) const { return As<RangeParam>(CurrentParam(key), key).value; }

platform::Vector3 Config::GetVector3(const std::string& key) const {
    return As<Vector3Param>(CurrentParam(key), key).value;
}

platform::Vector2 Config::GetVector2(const std::string& key) const {
    return As<Vector2Param>(CurrentParam(key), key).value;
}

platform::Vector3 Config::GetVector3Direct(const std::string& key) const {
    // Reads the active mode's stored value, the goal of the blend, so it does not move during a
    // transition as GetVector3 does.
    Param* p = StoredParam(currentMode, key);
    if (!p) MissingKey(key);
    return As<Vector3Param>(*p, key).value;
}

bool Config::IsBool(const std::string& key) const {
    const ParamTable* set = Params.Find(currentMode);
    // Tests only that the key exists, whatever its kind; GetBool still throws if the parameter is
    // not a BoolParam.
    return set && set->Contains(key);
}

bool Config::GetBool(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    return p ? As<BoolParam>(*p, key).value : false;
}

float Config::GetFloat(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    // Here -1 means not found; a parameter of another kind throws instead.
    return p ? As<RangeParam>(*p, key).value : -1.0f;
}

float Config::GetFloatMin(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    return p ? As<RangeParam>(*p, key).min : -1.0f;
}

float Config::GetFloatMax(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    return p ? As<RangeParam>(*p, key).max : -1.0f;
}

platform::Vector3 Config::GetVector3(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    return p ? As<Vector3Param>(*p, key).value : platform::Vector3::zero;
}

platform::Vector2 Config::GetVector2(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    return p ? As<Vector2Param>(*p, key).value : platform::Vector2::zero;
}

std::optional<std::string> Config::GetString(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    // An empty optional keeps a missing parameter apart from one whose text is empty.
    if (!p) return std::nullopt;
    return As<StringParam>(*p, key).value;
}

std::optional<std::string> Config::GetSelection(const std::string& mode, const std::string& key) const {
    Param* p = StoredParam(mode, key);
    if (!p) return std::nullopt;
    auto& selection = As<SelectionParam>(*p, key);
    // The check belongs here because SetSelection by index stores any number unchecked; with three
    // choices, 0 to 2 pass.
    if (selection.index < 0 || selection.index >= static_cast<int>(selection.value.size()))
        throw Failure("Index was out of range: selection " + std::to_string(selection.index) + " of camera parameter '" +
                      key + "'.");
    return selection.value[static_cast<size_t>(selection.index)];
}

// --- changing ----------------------------------------------------------------------------

void Config::SetBool(const std::string& mode, const std::string& key, bool v) {
    if (Param* p = StoredParam(mode, key)) As<BoolParam>(*p, key).value = v;
}

void Config::SetFloat(const std::string& mode, const std::string& key, float v) {
    // The value is stored as given, without applying the parameter's min and max.
    if (Param* p = StoredParam(mode, key)) As<RangeParam>(*p, key).value = v;
}

void Config::SetVector3(const std::string& mode, const std::string& key, const platform::Vector3& v) {
    if (Param* p = StoredParam(mode, key)) As<Vector3Param>(*p, key).value = v;
}

void Config::SetVector2(const std::string& mode, const std::string& key, const platform::Vector2& v) {
    if (Param* p = StoredParam(mode, key)) As<Vector2Param>(*p, key).value = v;
}

void Config::SetString(const std::string& mode, const std::string& key, const std::string& v) {
    if (Param* p = StoredParam(mode, key)) As<StringParam>(*p, key).value = v;
}

void Config::SetSelection(const std::string& mode, const std::string& key, int index) {
    if (Param* p = StoredParam(mode, key)) As<SelectionParam>(*p, key).index = index;
}

void Config::SetSelection(const std::string& mode, const std::string& key, const std::string& text) {
    if (Param* p = StoredParam(mode, key)) {
        auto& selection = As<SelectionParam>(*p, key);
        const int index = selection.Find(text);
        // Text that is not among the choices leaves the selection as it was.
        if (index >= 0) selection.index = index;
    }
}

// --- editing -----------------------------------------------------------------------------

void Config::AddMode(const std::string& name) {
    if (Params.Contains(name)) throw Failure("An item with the same key has already been added. Key: " + name);
    const ParamTable* defaults = Params.Find(DefaultMode);
    // A new mode starts from the default set's parameters, or empty when there is no default set.
    Params.Add(name, defaults ? ParamTable(*defaults) : ParamTable());
    Transitions.Put(name, DefaultTransitionTime);
}

void Config::DeleteMode(const std::string& name) {
    // Removing the active mode leaves currentMode naming it; Update then finds no target and the
    // working values stay where they are.
    Params.Remove(name);
    Transitions.Remove(name);
    ModeIndex = 0;
}

} // namespace game
