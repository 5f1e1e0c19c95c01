/*
 * Builds parameter sets as nested expressions: the kind helpers each allocate one parameter, P
 * pairs it with its name, and Set moves such pairs into a table that owns them. Copies then turns
 * one finished table into several named sets, in the form SetDefaultSets takes.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera_input/config/config.h"

// Shorthands for writing the built-in parameter sets as tables.
namespace game::config_builder {

using Entry = std::pair<std::string, std::unique_ptr<Config::Param>>;

inline std::unique_ptr<Config::Param> Range(float value, float min, float max) {
    return std::make_unique<Config::RangeParam>(value, min, max);
}
inline std::unique_ptr<Config::Param> Flag(bool value) { return std::make_unique<Config::BoolParam>(value); }
inline std::unique_ptr<Config::Param> Vec3(float x, float y, float z) {
    return std::make_unique<Config::Vector3Param>(platform::Vector3(x, y, z));
}
inline std::unique_ptr<Config::Param> Vec2(float x, float y) {
    return std::make_unique<Config::Vector2Param>(platform::Vector2(x, y));
}
inline std::unique_ptr<Config::Param> Text(std::string value) {
    return std::make_unique<Config::StringParam>(std::move(value));
}
// The index counts from 0 and is not checked against the options, so the caller must keep it in
// range.
inline std::unique_ptr<Config::Param> Choice(int index, std::vector<std::string> options) {
    return std::make_unique<Config::SelectionParam>(index, std::move(options));
}

// A set from its parameters, in order.
template <class... E>
Config::ParamTable Set(E&&... entries) {
    // The comma fold below runs left to right, so parameters keep their argument order. A repeated
    // name replaces the earlier parameter in its first position. Pairs passed as variables are
    // emptied too.
    Config::ParamTable table;
    (table.Put(entries.first, std::move(entries.second)), ...);
    return table;
}

inline Entry P(std::string name, std::unique_ptr<Config::Param> param) { return {std::move(name), std::move(param)}; }

// Several sets that start as separate copies of one table.
inline std::vector<std::pair<std::string, Config::ParamTable>> Copies(const Config::ParamTable& table,
                                                                     std::initializer_list<const char*> names) {
    std::vector<std::pair<std::string, Config::ParamTable>> sets;
    // Each emplace_back clones every parameter, so changing one set later leaves the others as
    // they were.
    for (const char* name : names) sets.emplace_back(name, table);
    return sets;
}

} // namespace game::config_builder
