/*
 * Implements the parameter kinds and the tables that hold them. Each kind turns itself into a list
 * of boxed values headed by its kind name and back, and eases or copies from another parameter of
 * its kind. ParamTable pairs an ordered vector with a name index, and the two must change
 * together. Its shared stamp rises whenever parameter pointers may have gone stale. SetTable and
 * TransitionTable are short ordered lists searched from the front.
 */
#include "camera_input/config/config.h"

#include "camera_input/config/config_values.h"
#include "camera_input/math/interpolation.h"

namespace game {

namespace {

using config_values::ToBool;
using config_values::ToFloat;
using config_values::ToInt;
using config_values::ToText;

// Easing and copying go between parameters of one kind; a parameter of another kind is
// left alone (the reader never lets kinds differ within a configuration).
template <class P>
const P* Same(const Config::Param& p) {
    // The pointer form of dynamic_cast gives null on a kind mismatch instead of throwing, which
    // lets callers simply skip the work.
    return dynamic_cast<const P*>(&p);
}

Box KindBox(Config::ConfigValue kind) { return Box::Of(Config::ValueName(kind)); }

// Element 0 is the kind name, so the numbers start at 1: three floats need a list of at least
// four, and further elements are ignored. A failure midway leaves out partly written, so callers
// read into a local array and assign their fields only after success.
bool ReadFloats(const std::vector<Box>& list, float* out, size_t count) {
    if (list.size() < count + 1) return false;
    for (size_t i = 0; i < count; ++i) {
        auto v = ToFloat(list[i + 1]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

} // namespace

// --- Bool --------------------------------------------------------------------------------

std::vector<Box> Config::BoolParam::Serialize() const { return {KindBox(Type()), Box::Of(value)}; }

bool Config::BoolParam::Deserialize(const std::vector<Box>& list) {
    if (list.size() < 2) return false;
    auto v = ToBool(list[1]);
    if (!v) return false;
    value = *v;
    return true;
}

// A flag has no halfway value, so it takes the target at once, whatever t is.
void Config::BoolParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }

void Config::BoolParam::Set(const Param& p) {
    if (auto* o = Same<BoolParam>(p)) value = o->value;
}

// --- Range -------------------------------------------------------------------------------

std::vector<Box> Config::RangeParam::Serialize() const {
    return {KindBox(Type()), Box::Of(value), Box::Of(min), Box::Of(max)};
}

bool Config::RangeParam::Deserialize(const std::vector<Box>& list) {
    float v[3];
    if (!ReadFloats(list, v, 3)) return false;
    value = v[0];
    min = v[1];
    max = v[2];
    return true;
}

void Config::RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = Same<RangeParam>(p0);
    auto* b = Same<RangeParam>(p1);
    // Both ends must be ranges, or all three numbers stay as they were. The limits ease along with
    // the value, so a slider over the current values would see them move too.
    if (!a || !b) return;
    value = Interpolation::LerpS2(a->value, b->value, t);
    min = Interpolation::LerpS2(a->min, b->min, t);
    max = Interpolation::LerpS2(a->max, b->max, t);
}

void Config::RangeParam::Set(const Param& p) {
    if (auto* o = Same<RangeParam>(p)) {
        value = o->value;
        min = o->min;
        max = o->max;
    }
}

// --- Vector3 -----------------------------------------------------------------------------

std::vector<Box> Config::Vector3Param::Serialize() const {
    return {KindBox(Type()), Box::Of(value.x), Box::Of(value.y), Box::Of(value.z)};
}

bool Config::Vector3Param::Deserialize(const std::vector<Box>& list) {
    float v[3];
    if (!ReadFloats(list, v, 3)) return false;
    value = platform::Vector3(v[0], v[1], v[2]);
    return true;
}

void Config::Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = Same<Vector3Param>(p0);
    auto* b = Same<Vector3Param>(p1);
    if (a && b) value = Interpolation::LerpS2(a->value, b->value, t);
}

void Config::Vector3Param::Set(const Param& p) {
    if (auto* o = Same<Vector3Param>(p)) value = o->value;
}

// --- Vector2 -----------------------------------------------------------------------------

std::vector<Box> Config::Vector2Param::Serialize() const {
    return {KindBox(Type()), Box::Of(value.x), Box::Of(value.y)};
}

bool Config::Vector2Param::Deserialize(const std::vector<Box>& list) {
    float v[2];
    if (!ReadFloats(list, v, 2)) return false;
    value = platform::Vector2(v[0], v[1]);
    return true;
}

void Config::Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    auto* a = Same<Vector2Param>(p0);
    auto* b = Same<Vector2Param>(p1);
    if (a && b) value = Interpolation::LerpS2(a->value, b->value, t);
}

void Config::Vector2Param::Set(const Param& p) {
    if (auto* o = Same<Vector2Param>(p)) value = o->value;
}

// --- String ------------------------------------------------------------------------------

std::vector<Box> Config::StringParam::Serialize() const { return {KindBox(Type()), Box::Of(value)}; }

bool Config::StringParam::Deserialize(const std::vector<Box>& list) {
    if (list.size() < 2) return false;
    auto v = ToText(list[1]);
    if (!v) return false;
    value = *v;
    return true;
}

void Config::StringParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }

void Config::StringParam::Set(const Param& p) {
    if (auto* o = Same<StringParam>(p)) value = o->value;
}

// --- Selection ---------------------------------------------------------------------------

std::vector<Box> Config::SelectionParam::Serialize() const {
    // The options follow the index, so options A and B with B selected give "Selection", 1, "A",
    // "B".
    std::vector<Box> list{KindBox(Type()), Box::Of(static_cast<int32_t>(index))};
    for (const std::string& option : value) list.push_back(Box::Of(option));
    return list;
}

bool Config::SelectionParam::Deserialize(const std::vector<Box>& list) {
    if (list.size() < 2) return false;
    auto i = ToInt(list[1]);
    if (!i) return false;
    // Options are gathered aside so that one unreadable text leaves the parameter untouched. A
    // list of just kind and index is accepted and gives no options. The index is not compared with
    // the option count.
    std::vector<std::string> options;
    for (size_t k = 2; k < list.size(); ++k) {
        auto text = ToText(list[k]);
        if (!text) return false;
        options.push_back(*text);
    }
    index = *i;
    value = std::move(options);
    return true;
}

void Config::SelectionParam::Interpolate(const Param&, const Param& p1, float) {
    // Only the index is taken over; this parameter keeps its own option list, and the index then
    // selects from that. Clone is what copies the options as well.
    if (auto* o = Same<SelectionParam>(p1)) index = o->index;
}

void Config::SelectionParam::Set(const Param& p) {
    if (auto* o = Same<SelectionParam>(p)) index = o->index;
}

// The comparison is exact, including case, and the first of several equal options wins.
int Config::SelectionParam::Find(const std::string& text) const {
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] == text) return static_cast<int>(i);
    return -1;
}

// --- kinds -------------------------------------------------------------------------------

const char* Config::ValueName(ConfigValue kind) {
    // Serialize writes these names and ParseValueName matches against them, so renaming one makes
    // text already saved under the old name unreadable.
    switch (kind) {
        case ConfigValue::Bool: return "Bool";
        case ConfigValue::Range: return "Range";
        case ConfigValue::Vector3: return "Vector3";
        case ConfigValue::Vector2: return "Vector2";
        case ConfigValue::String: return "String";
        case ConfigValue::Selection: return "Selection";
    }
    return "Bool";
}

std::optional<Config::ConfigValue> Config::ParseValueName(const std::string& name) {
    // A new kind must be added to this list as well as to the two switches, or its name will not
    // be recognised in text.
    for (ConfigValue kind : {ConfigValue::Bool, ConfigValue::Range, ConfigValue::Vector3, ConfigValue::Vector2,
                             ConfigValue::String, ConfigValue::Selection})
        if (name == ValueName(kind)) return kind;
    return std::nullopt;
}

// The parameter starts with its default values, ready for Deserialize to fill. A value outside the
// enum gives null.
std::unique_ptr<Config::Param> Config::NewParam(ConfigValue kind) {
    switch (kind) {
        case ConfigValue::Bool: return std::make_unique<BoolParam>();
        case ConfigValue::Range: return std::make_unique<RangeParam>();
        case ConfigValue::Vector3: return std::make_unique<Vector3Param>();
        case ConfigValue::Vector2: return std::make_unique<Vector2Param>();
        case ConfigValue::String: return std::make_unique<StringParam>();
        case ConfigValue::Selection: return std::make_unique<SelectionParam>();
    }
    return nullptr;
}

// --- tables ------------------------------------------------------------------------------

Config::ParamTable::ParamTable(const ParamTable& other) : index_(other.index_) {
    // Entries are cloned in the same order, so the positions in the copied index fit the new
    // vector as well. Every stored parameter must be non-null, since it is dereferenced here. The
    // stamp stays put because no existing parameter is touched.
    entries_.reserve(other.entries_.size());
    for (const auto& [name, param] : other.entries_) entries_.emplace_back(name, param->Clone());
}

Config::ParamTable::ParamTable(ParamTable&& other) noexcept
    : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    // A moved-from map may still hold names. Clearing both containers keeps them in step, so Find
    // on the source returns null instead of indexing an empty vector.
    other.entries_.clear();
    other.index_.clear();
    ++structureStamp_;
}

Config::ParamTable& Config::ParamTable::operator=(ParamTable&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        other.entries_.clear();
        other.index_.clear();
    }
    // Raised even for self-assignment, where nothing moved; that merely makes holders of pointers
    // look them up again.
    ++structureStamp_;
    return *this;
}

Config::ParamTable::~ParamTable() { ++structureStamp_; }

Config::ParamTable& Config::ParamTable::operator=(const ParamTable& other) {
    if (this != &other) {
        // The clones are finished before this table changes, so an exception while copying leaves
        // it whole. The move that follows raises the stamp.
        ParamTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Config::Param* Config::ParamTable::Find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

void Config::ParamTable::Put(const std::string& name, std::unique_ptr<Param> param) {
    // Raised for an append too, although parameters live on the heap and do not move when the
    // vector grows.
    ++structureStamp_;
    auto it = index_.find(name);
    if (it != index_.end()) {
        // The previous parameter is freed here, so pointers to it dangle from now on.
        entries_[it->second].second = std::move(param);
        return;
    }
    // The size before the append is the new entry's position: with two entries stored, the third
    // gets 2. Single entries are not removed from this table, so recorded positions stay right.
    index_[name] = entries_.size();
    entries_.emplace_back(name, std::move(param));
}

std::vector<std::string> Config::ParamTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

// The pointer leads into the vector, so adding a new set or removing one can invalidate it.
Config::ParamTable* Config::SetTable::Find(const std::string& name) {
    for (auto& entry : sets_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

const Config::ParamTable* Config::SetTable::Find(const std::string& name) const {
    for (const auto& entry : sets_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

Config::ParamTable& Config::SetTable::Add(const std::string& name, ParamTable set) {
    if (ParamTable* existing = Find(name)) {
        *existing = std::move(set);
        return *existing;
    }
    // Growth may relocate the sets already stored. ParamTable's noexcept move lets the vector move
    // them rather than clone them, and each move raises the stamp.
    sets_.emplace_back(name, std::move(set));
    return sets_.back().second;
}

bool Config::SetTable::Remove(const std::string& name) {
    for (auto it = sets_.begin(); it != sets_.end(); ++it)
        if (it->first == name) {
            // Later sets move down one place, so a position kept by a caller may now name another
            // set: after removing position 1, the former 2 is 1. Returning at once avoids using
            // the invalidated iterator.
            sets_.erase(it);
            return true;
        }
    return false;
}

std::vector<std::string> Config::SetTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sets_) names.push_back(entry.first);
    return names;
}

// Null means the set has no time of its own, and the caller picks the fallback. The pointer holds
// only until the table next gains or loses an entry.
const float* Config::TransitionTable::Find(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

// The time is stored as given, without a range check, and an existing name keeps its place.
void Config::TransitionTable::Put(const std::string& name, float seconds) {
    for (auto& entry : entries_)
        if (entry.first == name) {
            entry.second = seconds;
            return;
        }
    entries_.emplace_back(name, seconds);
}

// Works on times alone: the set of that name is held in SetTable and has to be removed there
// separately.
bool Config::TransitionTable::Remove(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == name) {
            entries_.erase(it);
            return true;
        }
    return false;
}

} // namespace game
