#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "ui/hud/message_type.h"

namespace platform {
class RectTransform;
class Text;
}

namespace game {

// The HUD's message log: callers name a message type and give one string; the log formats
// and colours it, queues it on a pooled copy of its line template, and shows the queued
// lines one by one, StartedShowTime apart, each for MessageLifeTime, keeping fewer than
// MaxMessageCount on screen. Every line shown is also written to the game log as
// "HUD: " + text, so that headless play and its scripts can follow it.
class InGameLogManager : public Behaviour {
    COMPONENT(InGameLogManager)
public:
    InGameLogManager();

    // editor values
    Ref<Text> TextSample;               // template of one line (a template object)
    Ref<GameObject> InGameLogPanel;     // parent of the lines
    Ref<RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.0f;

    // The log of the running scene; fails with "InGameLogManager is not initialized" when
    // none has woken.
    static InGameLogManager& Instance();
    static bool InstanceExist() { return static_cast<bool>(instance_); }

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Queues one line. A kind without a format shows the string as it is, an empty string is
    // dropped and one longer than MaxTextLength bytes is cut, each with a warning.
    void RegisterNewMessage(MessageType messageType, const std::string& specificString);
    static constexpr std::size_t MaxTextLength = 512;
    bool LogFree() const;
    void RemoveMessageImmediate(GameObject* message);

    // The formatted text of a message ("{0}" replaced by the string).
    std::string Format(MessageType messageType, const std::string& specificString) const;
    Color ColorOf(MessageType messageType) const;

    int WaitingCount() const { return static_cast<int>(messageStack.size()); }
    int ShownCount() const { return static_cast<int>(showedMessage.size()); }
    const std::vector<Ref<GameObject>>& Shown() const { return showedMessage; }

private:
    Routine RemoveAfter(Ref<GameObject> message, float delay);
    void BuildPresets();
    static std::string Shortened(const std::string& text);
    bool LinesAllInUse(GameObject* sample);

    // Messages dropped since every line of the pool was last found in use; the first drop
    // of a run of them is logged, the count when a line is free again.
    int droppedWhileFull_ = 0;

    static inline Ref<InGameLogManager> instance_;
    float lastMessageShowedTime = -1e9f;
    std::vector<Ref<GameObject>> messageStack;
    std::vector<Ref<GameObject>> showedMessage;
    std::map<int, Coroutine> routineMap;   // by the line's instance id
    std::map<MessageType, std::string> messagePresets;
    std::map<MessageType, Color> colorPresets;
};

} // namespace game
