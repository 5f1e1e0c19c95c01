#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioMixer;

// A channel of a mixer that sources route their output to. Its path is the chain of group
// names from the mixer's "Master" ("Master/Music/Radio").
class AudioMixerGroup {
public:
    std::string name;
    const std::string& path() const { return path_; }
    // The mixer the group belongs to (none once the mixer is gone).
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    friend class AudioMixer;
    std::string path_;
    std::weak_ptr<AudioMixer> mixer_;
};

// A mixer, built by content as data: a tree of groups under "Master" and named exposed
// parameters (volumes in dB, cut-offs...) that game code sets and reads back. Nothing is
// mixed; the values are kept, and every SetFloat and ClearFloat is recorded for tests.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(const std::string& name);

    std::string name;
    // Where this mixer's master goes (a group of another mixer), if anywhere.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Groups. AddGroup puts a group under the group at `parentPath` ("Master" by default)
    // and returns it; an unknown parent logs an error and gives none.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName, const std::string& parentPath = "Master");
    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
    // The groups whose path contains `subPath` ("" gives every group), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposed parameters. SetFloat and ClearFloat return false for a name that was never
    // exposed; GetFloat returns false and leaves `value` alone then.
    void ExposeParameter(const std::string& parameter, float defaultValue = 0.0f);
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // Back to the exposed default.
    bool ClearFloat(const std::string& parameter);
    std::vector<std::string> exposedParameters() const;

    struct Change {
        std::string parameter;
        float value;       // the value now in effect
        bool cleared;      // a ClearFloat
        float time;        // Time::time
    };
    const std::vector<Change>& changes() const { return changes_; }

private:
    struct Parameter {
        float defaultValue = 0.0f;
        float value = 0.0f;
        bool set = false;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter> parameters_;
    std::vector<std::string> parameterOrder_;
    std::vector<Change> changes_;
};

} // namespace platform
