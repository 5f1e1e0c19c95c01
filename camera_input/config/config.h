#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/game.h"

namespace game {

// A camera mode's (or the camera collision's) tuning values: named parameter sets, each a
// table from parameter name to a typed value, one of them current. Switching sets eases
// the numeric values from those showing at the switch to the new set's over the new set's
// transition time; the others change at once. The camera reads the eased values.
//
// Each concrete class builds its built-in sets when it wakes, then reads the JSON text
// named after the class (the data folder's file, else the built-in resource), which may
// override parameters, add parameters and sets, and set transition times.
class Config : public Behaviour {
    COMPONENT(Config)
public:
    enum class ConfigValue { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };

    // One parameter.
    class Param {
    public:
        virtual ~Param() = default;
        virtual ConfigValue Type() const = 0;
        // Its entry in the text form: the kind name, then the values.
        virtual std::vector<Box> Serialize() const = 0;
        // Fills the parameter from such an entry; false (nothing changed) when an element
        // is missing or does not convert.
        virtual bool Deserialize(const std::vector<Box>& list) = 0;
        // This parameter between p0 (the value at the switch) and p1 (the target) at t.
        virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
        virtual void Set(const Param& p) = 0;
        virtual std::unique_ptr<Param> Clone() const = 0;
    };

    class BoolParam : public Param {
    public:
        bool value = false;
        BoolParam() = default;
        explicit BoolParam(bool v) : value(v) {}
        ConfigValue Type() const override { return ConfigValue::Bool; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }
    };

    // A number with the limits that editing tools offer (nothing clamps value to them).
    class RangeParam : public Param {
    public:
        float value = 0.0f;
        float min = 0.0f;
        float max = 0.0f;
        RangeParam() = default;
        RangeParam(float v, float lo, float hi) : value(v), min(lo), max(hi) {}
        ConfigValue Type() const override { return ConfigValue::Range; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }
    };

    class Vector3Param : public Param {
    public:
        platform::Vector3 value;
        Vector3Param() = default;
        explicit Vector3Param(const platform::Vector3& v) : value(v) {}
        ConfigValue Type() const override { return ConfigValue::Vector3; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector3Param>(*this); }
    };

    class Vector2Param : public Param {
    public:
        platform::Vector2 value;
        Vector2Param() = default;
        explicit Vector2Param(const platform::Vector2& v) : value(v) {}
        ConfigValue Type() const override { return ConfigValue::Vector2; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector2Param>(*this); }
    };

    class StringParam : public Param {
    public:
        std::string value;
        StringParam() = default;
        explicit StringParam(std::string v) : value(std::move(v)) {}
        ConfigValue Type() const override { return ConfigValue::String; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }
    };

    // One of a list of option texts, by index; the selected option is value[index].
    class SelectionParam : public Param {
    public:
        int index = 0;
        std::vector<std::string> value;
        SelectionParam() = default;
        SelectionParam(int i, std::vector<std::string> options) : index(i), value(std::move(options)) {}
        ConfigValue Type() const override { return ConfigValue::Selection; }
        std::vector<Box> Serialize() const override;
        bool Deserialize(const std::vector<Box>& list) override;
        void Interpolate(const Param& p0, const Param& p1, float t) override;
        void Set(const Param& p) override;
        std::unique_ptr<Param> Clone() const override { return std::make_unique<SelectionParam>(*this); }
        // The position of the first option equal to text, -1 when none.
        int Find(const std::string& text) const;
    };

    // A table of parameters by name that keeps the order in which names were added and
    // owns its parameters (copies are deep).
    class ParamTable {
    public:
        ParamTable() = default;
        ParamTable(const ParamTable& other);
        ParamTable& operator=(const ParamTable& other);
        ParamTable(ParamTable&& other) noexcept;
        ParamTable& operator=(ParamTable&& other) noexcept;
        ~ParamTable();

        // Counts, process-wide, every change that may free or replace a table's parameters
        // (a Put, an assignment, a move, a table's end): a pointer to a parameter taken at one
        // count is still good while the count stays the same.
        static std::uint64_t StructureStamp() { return structureStamp_; }

        Param* Find(const std::string& name) const;
        bool Contains(const std::string& name) const { return Find(name) != nullptr; }
        // Replaces the parameter of that name in its place, or appends it.
        void Put(const std::string& name, std::unique_ptr<Param> param);
        int Count() const { return static_cast<int>(entries_.size()); }
        const std::string& NameAt(int i) const { return entries_[static_cast<size_t>(i)].first; }
        Param& At(int i) const { return *entries_[static_cast<size_t>(i)].second; }
        std::vector<std::string> Names() const;

    private:
        std::vector<std::pair<std::string, std::unique_ptr<Param>>> entries_;
        std::unordered_map<std::string, size_t> index_;
        static inline std::uint64_t structureStamp_ = 0;
    };

    // Named sets in the order they were added; the first is "Default".
    class SetTable {
    public:
        ParamTable* Find(const std::string& name);
        const ParamTable* Find(const std::string& name) const;
        bool Contains(const std::string& name) const { return Find(name) != nullptr; }
        ParamTable& Add(const std::string& name, ParamTable set);   // replaces an existing set in place
        bool Remove(const std::string& name);
        int Count() const { return static_cast<int>(sets_.size()); }
        const std::string& NameAt(int i) const { return sets_[static_cast<size_t>(i)].first; }
        ParamTable& At(int i) { return sets_[static_cast<size_t>(i)].second; }
        const ParamTable& At(int i) const { return sets_[static_cast<size_t>(i)].second; }
        std::vector<std::string> Names() const;

    private:
        std::vector<std::pair<std::string, ParamTable>> sets_;
    };

    // Transition times in seconds by set name, in the order they were added.
    class TransitionTable {
    public:
        const float* Find(const std::string& name) const;
        void Put(const std::string& name, float seconds);
        bool Remove(const std::string& name);
        const std::vector<std::pair<std::string, float>>& entries() const { return entries_; }

    private:
        std::vector<std::pair<std::string, float>> entries_;
    };

    using OnTransitMode = std::function<void(const std::string& newMode, float t)>;
    using OnTransitionStart = std::function<void(const std::string& oldMode, const std::string& newMode)>;

    static constexpr float DefaultTransitionTime = 0.25f;
    static constexpr const char* DefaultMode = "Default";
    static constexpr const char* TransitionsKey = "Transitions";

    // state (fields in the order the text form and tools know them)
    SetTable Params;
    TransitionTable Transitions;
    std::shared_ptr<TextAsset> ResourceAsset;
    OnTransitMode TransitCallback;
    OnTransitionStart TransitionStartCallback;
    int ModeIndex = 0;

    // lifecycle
    void Awake() override;
    // The per-frame step: advances the transition clock by the frame time and eases the
    // current values toward the current set. The owning camera mode calls it once more per
    // frame, so its transitions run at twice the frame time.
    void Update() override;
    // Draws the live tuning window while it is enabled (development builds only).
    void OnGUI() override;

    // Builds the built-in sets, reads the text form and selects "Default". The base version
    // only selects "Default"; concrete classes build their sets first, then call it.
    virtual void LoadDefault();

    // switching
    // Starts a transition to the set `mode`; false, with nothing changed, when there is no
    // such set or it is already current.
    bool SetCameraMode(const std::string& mode);
    const std::string& GetCurrentMode() const { return currentMode; }
    // min(time since the switch / the set's transition time, 1).
    float GetTransitionTime(const std::string& mode) const;

    // Reading the current values. The eased ones (FOV, distances...) come from the current
    // values; a missing key or another kind fails.
    float GetFloat(const std::string& key) const;
    platform::Vector3 GetVector3(const std::string& key) const;
    platform::Vector2 GetVector2(const std::string& key) const;
    // The current set's own stored value, not eased.
    platform::Vector3 GetVector3Direct(const std::string& key) const;
    bool GetBool(const std::string& key) const { return GetBool(currentMode, key); }
    std::optional<std::string> GetString(const std::string& key) const { return GetString(currentMode, key); }
    std::optional<std::string> GetSelection(const std::string& key) const { return GetSelection(currentMode, key); }
    float GetFloatMin(const std::string& key) const { return GetFloatMin(currentMode, key); }
    float GetFloatMax(const std::string& key) const { return GetFloatMax(currentMode, key); }
    bool IsBool(const std::string& key) const;
    bool IsFloat(const std::string& key) const { return currParams.Contains(key); }
    bool IsVector3(const std::string& key) const { return currParams.Contains(key); }

    // Reading a named set's stored values; a missing set or key gives the fixed value
    // (false, -1, zero, none).
    bool GetBool(const std::string& mode, const std::string& key) const;
    float GetFloat(const std::string& mode, const std::string& key) const;
    float GetFloatMin(const std::string& mode, const std::string& key) const;
    float GetFloatMax(const std::string& mode, const std::string& key) const;
    platform::Vector3 GetVector3(const std::string& mode, const std::string& key) const;
    platform::Vector2 GetVector2(const std::string& mode, const std::string& key) const;
    std::optional<std::string> GetString(const std::string& mode, const std::string& key) const;
    std::optional<std::string> GetSelection(const std::string& mode, const std::string& key) const;

    // Changing a named set's stored values; nothing when the set or key is missing. A change
    // to the current set reaches the current values at the next per-frame step.
    void SetBool(const std::string& mode, const std::string& key, bool v);
    void SetFloat(const std::string& mode, const std::string& key, float v);   // min and max stay
    void SetVector3(const std::string& mode, const std::string& key, const platform::Vector3& v);
    void SetVector2(const std::string& mode, const std::string& key, const platform::Vector2& v);
    void SetString(const std::string& mode, const std::string& key, const std::string& v);
    void SetSelection(const std::string& mode, const std::string& key, int index);   // unchecked
    void SetSelection(const std::string& mode, const std::string& key, const std::string& text);

    // Editing the sets (tools).
    void AddMode(const std::string& name);     // a copy of "Default", 0.25 s; an existing name fails
    void DeleteMode(const std::string& name);  // also resets ModeIndex to 0

    // Text form and files.
    static std::string ResourceDir();                        // data folder + "/Prefabs/Managers/GameCamera/Resources/Config/"
    static constexpr const char* ResourceDirRel = "Config/";
    std::string DefaultConfigPath() const;                    // ResourceDir() + class name + ".json"
    void RefreshResourceAsset();
    void Deserialize(const std::string& path);
    void Serialize(const std::string& path) const;
    // Reads parameter sets from a value rebuilt from the text form; `source` names the text
    // in warnings.
    void ReadSets(const Box& root, const std::string& source);

    // The live tuning window (development builds only).
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }
    bool LiveGUIEnabled() const { return enableLiveGUI; }

    const ParamTable& CurrentParams() const { return currParams; }
    const ParamTable& OldParams() const { return oldParams; }

    static const char* ValueName(ConfigValue kind);
    static std::optional<ConfigValue> ParseValueName(const std::string& name);
    static std::unique_ptr<Param> NewParam(ConfigValue kind);

protected:
    // Replaces Params with the given sets, in order, each with the default transition time.
    void SetDefaultSets(std::vector<std::pair<std::string, ParamTable>> sets);

private:
    static void CopyParams(const ParamTable& src, ParamTable& dst);
    Param& CurrentParam(const std::string& key) const;
    Param* StoredParam(const std::string& mode, const std::string& key) const;
    void FillMissingParameters();
    void DrawLiveGUI();
    bool DrawParameter(const std::string& name, Param& param);

    std::string currentMode = DefaultMode;
    float transitionTime = 0.0f;
    ParamTable currParams;
    ParamTable oldParams;
    // The (current, old, goal) parameters Update eases, by the names of the first set, for
    // one goal set at one structure stamp; a copy of the component starts without it.
    struct Easing {
        Param* current = nullptr;
        Param* old = nullptr;
        Param* goal = nullptr;
    };
    struct EasingCache {
        EasingCache() = default;
        EasingCache(const EasingCache&) {}
        EasingCache& operator=(const EasingCache&) {
            valid = false;
            return *this;
        }
        bool valid = false;
        std::uint64_t stamp = 0;
        const ParamTable* goal = nullptr;
        std::vector<Easing> easings;
    };
    EasingCache easing_;
    bool enableLiveGUI = false;
    platform::Vector2 scrolling;
    platform::Vector2 WindowPos{10.0f, 10.0f};
    platform::Vector2 WindowSize{400.0f, 800.0f};
    int modeIndex = 0;
    bool showTransitions = false;
};

} // namespace game
