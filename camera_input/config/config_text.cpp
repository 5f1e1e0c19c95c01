/*
 * Moves camera parameter sets between JSON text and the tables Params and Transitions. Deserialize
 * takes the text from a file or, failing that, from ResourceAsset, parses it and hands the value
 * to ReadSets, which merges the accepted entries over what the tables already hold and ends with
 * FillMissingParameters. Serialize goes the other way and writes both tables out. Bad input costs
 * a warning and the entry concerned, so the sets to fall back on must be in Params before the text
 * is read.
 */
#include "camera_input/config/config.h"

#include "camera_input/config/config_values.h"
#include "camera_input/config/io.h"
#include "core/saved_data/zorva_serializier.h"

namespace game {

namespace {

// A box without a type gives false. The key type matters because ReadSets takes each key out with
// As<std::string>().
bool IsTextTable(const Box& value) {
    const TypeInfo* type = value.type();
    return type && type->kind() == TypeKind::Dictionary && type->keyType() &&
           type->keyType()->kind() == TypeKind::String;
}

bool IsList(const Box& value) {
    const TypeInfo* type = value.type();
    return type && (type->kind() == TypeKind::List || type->kind() == TypeKind::Array);
}

// The collection types the text form names in its "$type" members, so that a text written
// by the tools reads back as the same tables and lists.
void RegisterTextFormTypes() {
    // The initializer of a function static runs once, on the first call, so later reads skip the
    // registration.
    static const bool registered = [] {
        Reflect::Dictionary<std::string, Box>();
        Reflect::Dictionary<std::string, float>();
        Reflect::List<Box>();
        return true;
    }();
    (void)registered;
}

std::string Where(const std::string& source, const std::string& set, const std::string& key) {
    return source + ": camera parameter '" + key + "' of set '" + set + "'";
}

} // namespace

std::string Config::ResourceDir() {
    return Application::dataPath() + "/Prefabs/Managers/GameCamera/Resources/Config/";
}

std::string Config::DefaultConfigPath() const { return ResourceDir() + ClassName() + ".json"; }

void Config::RefreshResourceAsset() { ResourceAsset = Resources::Load<TextAsset>(ResourceDirRel + std::string(ClassName())); }

// A file with any text wins over the resource: if that text cannot be parsed, the resource is not
// tried and the tables stay as they were. An empty file counts as a missing one.
void Config::Deserialize(const std::string& path) {
    std::optional<std::string> text = IO::ReadTextFile(path);
    std::string source = path;
    if (!text || text->empty()) {
        if (!ResourceAsset) RefreshResourceAsset();
        if (ResourceAsset) {
            text = ResourceAsset->text;
            // Warnings from here on must name the text that was really read, not the path that
            // gave nothing.
            source = ResourceDirRel + std::string(ClassName());
        }
    }
    if (!text || text->empty()) return;

    RegisterTextFormTypes();
    ZorvaSerializier::ReadResult read;
    try {
        read = ZorvaSerializier::Read(*text, nullptr);
    } catch (const std::exception& e) {
        platform::Debug::LogWarning(source + ": the camera parameter text cannot be read (" + e.what() +
                                    "); the built-in sets stand");
        return;
    }
    for (const std::string& note : read.warnings) platform::Debug::LogWarning(source + ": " + note);
    ReadSets(read.value, source);
}

void Config::Serialize(const std::string& path) const {
    // Tables keep their entries in the order added: sets and parameters are written in their own order.
    Dictionary<std::string, Box> root;
    for (int s = 0; s < Params.Count(); ++s) {
        Dictionary<std::string, Box> set;
        const ParamTable& params = Params.At(s);
        for (int i = 0; i < params.Count(); ++i) set[params.NameAt(i)] = Box::Of(params.At(i).Serialize());
        root[Params.NameAt(s)] = Box::Of(set);
    }
    // Transition times are written only when there are two or more sets. With one set its time is
    // left out, and reading the text back fills in DefaultTransitionTime if Transitions has no
    // entry for it.
    if (Params.Count() > 1) {
        Dictionary<std::string, float> transitions;
        for (const auto& [name, seconds] : Transitions.entries()) transitions[name] = seconds;
        root[TransitionsKey] = Box::Of(transitions);
    }
    const std::string text = ZorvaSerializier::JSONSerialize(Box::Of(root));
    if (!text.empty()) IO::WriteTextFile(path, text);
}

// Walks two levels, sets and then their parameters. Each parameter passes all its checks before
// Params is touched, so a refused one leaves the earlier value in place and the loop goes on with
// the next.
void Config::ReadSets(const Box& root, const std::string& source) {
    if (!IsTextTable(root)) {
        platform::Debug::LogWarning(source + ": the camera parameter text is not a table of parameter sets (" +
                                    config_values::Describe(root) + "); the built-in sets stand");
        return;
    }
    for (const auto& [nameBox, setBox] : root.Entries()) {
        const std::string name = nameBox.As<std::string>();
        if (!IsTextTable(setBox)) {
            platform::Debug::LogWarning(source + ": the camera parameter set '" + name + "' is not a table (" +
                                        config_values::Describe(setBox) + "); skipped");
            continue;
        }
        for (const auto& [keyBox, value] : setBox.Entries()) {
            const std::string key = keyBox.As<std::string>();
            // TransitionsKey is reserved at the top level: its entries map a set name to seconds,
            // so no parameter set can be read under that name. The set named need not exist yet.
            if (name == TransitionsKey) {
                // ToFloat has already refused NaN and infinity, so only the sign is left to check;
                // 0 passes.
                auto seconds = config_values::ToFloat(value);
                if (!seconds || *seconds < 0.0f) {
                    platform::Debug::LogWarning(source + ": the transition time of set '" + key +
                                                "' is not a number of seconds at least 0; ignored");
                    continue;
                }
                Transitions.Put(key, *seconds);
                continue;
            }
            if (!IsList(value)) {
                platform::Debug::LogWarning(Where(source, name, key) + " is not a list of its kind and values; ignored");
                continue;
            }
            const std::vector<Box> list = value.Elements();
            std::optional<ConfigValue> kind;
            // Element 0 names the kind. An empty list, or one that starts with something other
            // than a string, leaves kind unset and is refused below.
            if (!list.empty() && list[0].Is<std::string>()) kind = ParseValueName(list[0].As<std::string>());
            if (!kind) {
                platform::Debug::LogWarning(Where(source, name, key) + " does not start with a parameter kind; ignored");
                continue;
            }
            std::unique_ptr<Param> param = NewParam(*kind);
            if (!param->Deserialize(list)) {
                platform::Debug::LogWarning(Where(source, name, key) + " lacks values of its kind " +
                                            ValueName(*kind) + "; ignored");
                continue;
            }
            // With three options the indexes 0 to 2 pass and 3 is refused; with no options every
            // index is refused.
            if (auto* selection = dynamic_cast<SelectionParam*>(param.get());
                selection && (selection->index < 0 || selection->index >= static_cast<int>(selection->value.size()))) {
                platform::Debug::LogWarning(Where(source, name, key) + " selects option " +
                                            std::to_string(selection->index) + " outside its options; ignored");
                continue;
            }
            // Looked up anew for each parameter, since the text itself may add to the default set.
            // A key that set lacks has no reference and is accepted with any kind.
            const ParamTable* defaults = Params.Find(DefaultMode);
            const Param* reference = defaults ? defaults->Find(key) : nullptr;
            if (reference && reference->Type() != param->Type()) {
                platform::Debug::LogWarning(Where(source, name, key) + " is of kind " + ValueName(param->Type()) +
                                            " where the set \"Default\" has " + ValueName(reference->Type()) +
                                            "; ignored");
                continue;
            }
            ParamTable* set = Params.Find(name);
            // A new set is added only once one of its parameters has passed every check, so a set
            // of nothing but bad entries adds nothing to Params.
            if (!set) set = &Params.Add(name, ParamTable());
            set->Put(key, std::move(param));
        }
    }
    FillMissingParameters();
}

// Gives every set a transition time and every parameter of the default set. If the text gives a
// new set only "FOV", it keeps that value and receives clones of the others, which it owns itself.
void Config::FillMissingParameters() {
    const ParamTable* defaults = Params.Find(DefaultMode);
    for (int s = 0; s < Params.Count(); ++s) {
        const std::string name = Params.NameAt(s);
        // Done before the skip below, so the default set gets a time too, even when there is
        // nothing to clone.
        if (!Transitions.Find(name)) Transitions.Put(name, DefaultTransitionTime);
        if (!defaults || name == DefaultMode) continue;
        ParamTable& set = Params.At(s);
        for (int i = 0; i < defaults->Count(); ++i)
            if (!set.Contains(defaults->NameAt(i))) set.Put(defaults->NameAt(i), defaults->At(i).Clone());
    }
}

} // namespace game
