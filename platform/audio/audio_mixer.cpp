/*
 * Builds mixers as plain data: a flat list of groups whose paths spell out the tree, and a table
 * of named parameters. Create must be used to get a mixer with a Master group, which AddGroup then
 * builds on. A parameter has to be exposed before it can be set, read or cleared, and successful
 * sets and clears are added to a change list.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/frame/time.h"
#include "platform/log/debug.h"

namespace platform {

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& mixerName) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = mixerName;
    auto master = std::make_shared<AudioMixerGroup>();
    master->name = "Master";
    master->path_ = "Master";
    // The mixer owns its groups, so the link back is weak; a shared one would form a cycle and
    // neither would be freed.
    master->mixer_ = mixer;
    mixer->groups_.push_back(master);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName, const std::string& parentPath) {
    for (auto& parent : groups_) {
        if (parent->path_ != parentPath) continue;
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = groupName;
        group->path_ = parentPath + "/" + groupName;
        group->mixer_ = weak_from_this();
        // This may reallocate the vector being looped over and invalidate parent, so the function
        // must return without another pass.
        groups_.push_back(group);
        return group;
    }
    Debug::LogError("AudioMixer '" + name + "': no group '" + parentPath + "' to add '" + groupName + "' under");
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_)
        if (g->path_.find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeParameter(const std::string& parameter, float defaultValue) {
    auto [it, added] = parameters_.try_emplace(parameter);
    // Exposing a name again keeps its place and any value set by SetFloat. After a set to -10,
    // exposing with -5 still reads -10 until ClearFloat, which then gives -5.
    if (added) parameterOrder_.push_back(parameter);
    it->second.defaultValue = defaultValue;
    if (!it->second.set) it->second.value = defaultValue;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second.value = value;
    it->second.set = true;
    changes_.push_back({parameter, value, false, Time::time});
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    it->second.set = false;
    changes_.push_back({parameter, it->second.value, true, Time::time});
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const { return parameterOrder_; }

} // namespace platform
