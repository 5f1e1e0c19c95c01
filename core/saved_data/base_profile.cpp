/*
 * Reads and writes preference strings, converts boxed scalars and clears saved progress for the
 * templates of the header. Load takes its text from StoredText and passes scalars through To,
 * which ends in ConvertScalar for numbers and enumerations and in ScalarText for strings.
 * StoreValue ends in Write. A scalar that cannot be converted surfaces as an empty result or a
 * Failure, which Load turns into a damaged state instead of letting it reach the game.
 */
#include "core/saved_data/base_profile.h"

#include <algorithm>
#include <cctype>

#include "character/factions/factions_manager.h"
#include "core/quality/system_settings_list.h"
#include "core/saved_data/zorva_text_format.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/quests/qwest_profile_list.h"
#include "progression/stats/stats_list.h"
#include "progression/tutorial/training_manager.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

namespace {

constexpr const char* kSkipTrainingKey = "SkipTraining";

// Blanks are dropped wherever they stand and letters lowered, so " TRUE " becomes "true". The cast
// to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lowered(std::string_view text) {
    std::string lowered;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// A text read as the target scalar, in the invariant culture.
std::optional<Box> ParseScalar(const std::string& text, const TypeInfo& target) {
    if (target.kind() == TypeKind::Enum) {
        std::optional<std::int64_t> value = target.ParseEnum(text);
        // A text that ParseEnum does not read may still be the plain number, the form ScalarText
        // falls back to when FormatEnum gives no names.
        if (!value) value = zorva::ParseInt64(text);
        if (!value) return std::nullopt;
        return Box::FromEnumValue(target, *value);
    }
    switch (target.primitive()) {
        case PrimitiveKind::Boolean: {
            const std::string word = Lowered(text);
            if (word == "true") return Box::Of(true);
            if (word == "false") return Box::Of(false);
            return std::nullopt;
        }
        case PrimitiveKind::Char: {
            const std::optional<char16_t> unit = zorva::SingleUnit(text);
            if (!unit) return std::nullopt;
            return Box::Of(*unit);
        }
        case PrimitiveKind::Single:
        case PrimitiveKind::Double: {
            const std::optional<double> number = zorva::ParseDouble(text);
            if (!number) return std::nullopt;
            return Box::Of(*number).ConvertTo(target);
        }
        case PrimitiveKind::None: return std::nullopt;
        default: {
            if (const std::optional<std::int64_t> number = zorva::ParseInt64(text)) return Box::Of(*number).ConvertTo(target);
            // The unsigned reading picks up numbers past the signed range, such as
            // 9223372036854775808. ConvertTo then has to fit the number to the target type.
            if (const std::optional<std::uint64_t> number = zorva::ParseUInt64(text)) return Box::Of(*number).ConvertTo(target);
            return std::nullopt;
        }
    }
}

} // namespace

std::string BaseProfile::StoredText(const std::string& key) { return PlayerPrefs::GetString(StoredKey(key), ""); }

// True for empty text as well, because all_of holds on an empty range. Load relies on this:
// StoredText gives "" for a key that was never stored, and that has to count as missing, not
// damaged.
bool BaseProfile::IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

void BaseProfile::WarnDamaged(const std::string& key, const std::string& reason) {
    Debug::LogWarning("BaseProfile: the stored value with key = " + StoredKey(key) + " is damaged (" + reason +
                      "); the default is used and the stored text is kept");
}

void BaseProfile::WarnPartial(const std::string& key, const std::vector<std::string>& warnings) {
    Debug::LogWarning("BaseProfile: the stored value with key = " + StoredKey(key) + " is read without its damaged parts (" +
                      Joined(warnings) + ")");
}

std::string BaseProfile::Joined(const std::vector<std::string>& warnings) {
    // A few are enough to find the damage; the reader keeps at most a hundred.
    constexpr std::size_t kShown = 5;
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i) {
        if (i > 0) text += "; ";
        text += warnings[i];
    }
    // Eight warnings give the first five followed by "; and 3 more".
    if (warnings.size() > kShown) text += "; and " + std::to_string(warnings.size() - kShown) + " more";
    return text;
}

// Saves on every call, so StoreArray with n elements saves n + 1 times, once for the count and
// once per element.
void BaseProfile::Write(const std::string& text, const std::string& key) {
    PlayerPrefs::SetString(StoredKey(key), text);
    PlayerPrefs::Save();
}

// The null test comes first because a null box has no type to ask. Load uses the answer to choose
// between conversion through To, which may change the type, and TryAs for everything else.
bool BaseProfile::IsScalar(const Box& value) {
    if (value.IsNull()) return false;
    const TypeKind kind = value.type()->kind();
    return kind == TypeKind::Primitive || kind == TypeKind::String || kind == TypeKind::Enum;
}

std::string BaseProfile::TypeName(const Box& value) { return value.IsNull() ? std::string("null") : value.type()->fullName(); }

// A stored string is parsed, so the text "12" can be read as an int, while other scalars convert
// from box to box. An empty result makes To throw, and ResolveValue then returns the default with
// a warning.
std::optional<Box> BaseProfile::ConvertScalar(const Box& value, const TypeInfo& target) {
    if (value.IsNull()) return std::nullopt;
    if (value.type()->kind() == TypeKind::String) return ParseScalar(value.Ref<std::string>(), target);
    return value.ConvertTo(target);
}

// Serves reads that ask for a string, so a stored integer 5 comes back as "5". Null and non-scalar
// values throw, as they have no single text.
std::string BaseProfile::ScalarText(const Box& value) {
    if (!IsScalar(value)) throw Failure("Invalid cast from " + TypeName(value) + " to System.String");
    const TypeInfo& type = *value.type();
    if (type.kind() == TypeKind::String) return value.Ref<std::string>();
    if (type.kind() == TypeKind::Enum) {
        const std::int64_t number = *value.EnumValue();
        if (std::optional<std::string> names = type.FormatEnum(number, ", ", FlagMatch::Contained)) return *names;
        return std::to_string(number);
    }
    switch (type.primitive()) {
        case PrimitiveKind::Boolean: return value.Ref<bool>() ? "True" : "False";
        case PrimitiveKind::Char: return zorva::UnitToUtf8(value.Ref<char16_t>());
        case PrimitiveKind::Single: return zorva::ShortestText(value.Ref<float>());
        case PrimitiveKind::Double: return zorva::ShortestText(value.Ref<double>());
        // UInt64 has its own case because its upper half does not fit the int64 that the default
        // case converts through.
        case PrimitiveKind::UInt64: return std::to_string(value.Ref<std::uint64_t>());
        default: return std::to_string(value.ConvertTo(Reflect::TypeOf<std::int64_t>())->As<std::int64_t>());
    }
}

// Works from the stored count: for key "A" with a count of 3 it deletes v1_3_A0, v1_3_A1 and
// v1_3_A2 and sets v1_3_ALength to 0. Clearing an array that was never stored still leaves a count
// key, because ResolveValue writes its default of 0.
void BaseProfile::ClearArrayElements(const std::string& key) {
    const int count = ResolveValue<std::int32_t>(key + ArrayLengthInteline, 0);
    if (count == 0) return;
    // A count beyond the cap is damage: no array of that length was ever written.
    const int present = std::min(count, MaxArrayLength);
    for (int i = 0; i < present; ++i) PlayerPrefs::DeleteKey(StoredKey(key + std::to_string(i)));
    // A negative count skips the loop but is reset here too. The save made by this store comes
    // after the deletions, so they are saved with it.
    StoreValue<std::int32_t>(0, key + ArrayLengthInteline);
}

void BaseProfile::ClearValue(const std::string& key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

bool BaseProfile::HasKey(const std::string& key) { return PlayerPrefs::HasKey(StoredKey(key)); }

void BaseProfile::ClearProfile() { PlayerPrefs::DeleteAll(); }

// Deletes by key instead of emptying the store, so that the settings stay. A progress value whose
// key is in none of these lists or subsystem calls survives a new game until it is added here.
void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    for (const auto& member : StatsListMembers) ClearValue(std::string(member.second));
    for (const auto& member : WeaponNameListMembers) ClearValue(std::string(member.second));
    for (const auto& member : QwestProfileListMembers) ClearValue(std::string(member.second));
    // The training choice goes with the progress: the next SkipTraining call finds no value,
    // returns false and stores it.
    ClearValue(kSkipTrainingKey);
    TrainingManager::ClearCompletedTrainingsInfo();
    ShopManager::ClearBI(false);
    PlayerStoreProfile::ClearLoadout();
    FactionsManager::ClearPlayerRelations();
    PlayerInfoManager::ClearPlayerInfo();
}

float BaseProfile::SoundVolume() {
    // The default is written back as a double, the type set_SoundVolume stores, so the saved type
    // is the same whichever of the two wrote it.
    return static_cast<float>(ResolveValue<double>(std::string(ToString(SystemSettingsList::SoundVolume)), 1.0));
}
void BaseProfile::set_SoundVolume(float value) {
    StoreValue<double>(static_cast<double>(value), std::string(ToString(SystemSettingsList::SoundVolume)));
}
float BaseProfile::MusicVolume() {
    return ResolveValue<float>(std::string(ToString(SystemSettingsList::MusicVolume)), 1.0f);
}
void BaseProfile::set_MusicVolume(float value) { StoreValue<float>(value, std::string(ToString(SystemSettingsList::MusicVolume))); }
bool BaseProfile::SkipTraining() { return ResolveValue<bool>(kSkipTrainingKey, false); }
void BaseProfile::set_SkipTraining(bool value) { StoreValue<bool>(value, kSkipTrainingKey); }

} // namespace game
