/*
 * Turns messages into pooled text lines that wait, show and expire. RegisterNewMessage checks and
 * formats the string, takes a line from the pool and puts it, hidden, at the end of messageStack.
 * Update moves the front line to showedMessage once the gap since the last one has passed, and
 * starts a removal routine kept in routineMap under the line's instance id. RemoveMessageImmediate
 * ends a line's life: it clears both records and gives the line back to the pool.
 */
#include "ui/hud/in_game_log_manager.h"

#include <algorithm>

#include "core/pool/pool_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

// The presets exist from construction on, so Format and ColorOf work before Awake.
InGameLogManager::InGameLogManager() { BuildPresets(); }

void InGameLogManager::BuildPresets() {
    struct Preset {
        MessageType type;
        const char* format;
        Color color;
    };
    static const Preset presets[] = {
        {MessageType::Money, "{0} 硬币", Color(0.8f, 1.0f, 0.8f, 1.0f)},
        {MessageType::HealthPack, "+{0}HP", Color(1.0f, 0.8f, 0.8f, 1.0f)},
        {MessageType::Item, "{0}", Color(0.7f, 0.4f, 0.7f, 1.0f)},
        {MessageType::Bullets, "{0} 弹药", Color(0.8f, 0.8f, 0.8f, 1.0f)},
        {MessageType::QuestItem, "{0}", Color(0.8f, 0.8f, 1.0f, 1.0f)},
        {MessageType::QuestStart, "'{0}' 开始.", Color(1.0f, 1.0f, 0.8f, 1.0f)},
        {MessageType::QuestFinished, "'{0}' 完成!", Color(1.0f, 1.0f, 0.8f, 1.0f)},
        {MessageType::QuestFailed, "'{0}' 失败!", Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {MessageType::SitInCar, "{0}", Color(1.0f, 0.8f, 0.1f, 1.0f)},
        {MessageType::AddQuestTime, "+{0} 成功", Color(1.0f, 0.5f, 0.5f, 1.0f)},
        {MessageType::RadioName, "{0}", Color(0.0f, 0.5f, 1.0f, 1.0f)},
        {MessageType::Enegry, "+{0} 能量", Color(1.0f, 0.5f, 1.0f, 1.0f)},
        {MessageType::Experience, "+{0} 经验", Color(0.0f, 0.8f, 0.0f, 1.0f)},
        {MessageType::Gems, "+{0} 钻石", Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {MessageType::Collect, "+{0}", Color(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const Preset& preset : presets) {
        messagePresets[preset.type] = preset.format;
        colorPresets[preset.type] = preset.color;
    }
}

// Throws when no log has woken, so callers that can do without one ask InstanceExist first.
InGameLogManager& InGameLogManager::Instance() {
    if (InGameLogManager* log = instance_.get()) return *log;
    throw Failure("InGameLogManager is not initialized");
}

void InGameLogManager::Awake() { instance_ = this; }

// Walks a copy of showedMessage, so a change to the list during StartCoroutine cannot break the
// loop. Lines still in messageStack need nothing here: their lifetime starts when they are shown.
void InGameLogManager::OnEnable() {
    // Hiding the HUD (a full panel in its place) stops the removal routines of the lines on
    // screen; each line shown again gets a fresh lifetime, so none stays for good.
    for (const Ref<GameObject>& line : std::vector<Ref<GameObject>>(showedMessage)) {
        if (!line) continue;
        const int id = line->GetInstanceID();
        routineMap.erase(id);
        routineMap[id] = StartCoroutine(RemoveAfter(line, MessageLifeTime));
    }
}

void InGameLogManager::OnDestroy() {
    // Cleared only by its owner, so destroying an older log leaves a newer one registered.
    if (instance_.get() == this) instance_ = nullptr;
}

std::string InGameLogManager::Format(MessageType messageType, const std::string& specificString) const {
    auto it = messagePresets.find(messageType);
    std::string text = it != messagePresets.end() ? it->second : "{0}";
    const std::size_t at = text.find("{0}");
    // Replaces the first placeholder only and does not scan the inserted text again: HealthPack
    // with "25" gives "+25HP", and a "{0}" inside the given string stays as it is.
    if (at != std::string::npos) text.replace(at, 3, specificString);
    return text;
}

Color InGameLogManager::ColorOf(MessageType messageType) const {
    auto it = colorPresets.find(messageType);
    return it != colorPresets.end() ? it->second : Color::white;
}

// The limit counts bytes, not characters, and the dots come on top of it. If a three-byte
// character fills bytes 511 to 513, text[512] is a continuation byte, so the cut steps back to 511
// and the result is 514 bytes long.
std::string InGameLogManager::Shortened(const std::string& text) {
    if (text.size() <= MaxTextLength) return text;
    // Cut at a character boundary: continuation bytes of UTF-8 are 10xxxxxx.
    std::size_t cut = MaxTextLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// An unknown type only warns and goes on, since Format and ColorOf have defaults for it; an empty
// string, a missing template or a full pool ends the call with nothing queued.
void InGameLogManager::RegisterNewMessage(MessageType messageType, const std::string& given) {
    if (!messagePresets.count(messageType)) {
        Debug::LogWarning("InGameLogManager: unknown message kind " + std::to_string(static_cast<int>(messageType)) +
                          "; shown as plain text: " + Shortened(given));
    }
    if (given.empty()) {
        Debug::LogWarning("InGameLogManager: an empty message of kind " + std::to_string(static_cast<int>(messageType)) +
                          " is dropped");
        return;
    }
    std::string shortened;
    if (given.size() > MaxTextLength) {
        Debug::LogWarning("InGameLogManager: a message of " + std::to_string(given.size()) + " bytes is cut to " +
                          std::to_string(MaxTextLength));
        shortened = Shortened(given);
    }
    const std::string& specificString = shortened.empty() ? given : shortened;
    Text* sample = TextSample.get();
    if (!sample) {
        Debug::LogWarning("InGameLogManager: no line template, message dropped: " + Format(messageType, specificString));
        return;
    }
    // A burst of messages can hold every line the pool may make; the log then drops what
    // it cannot show and says so once, rather than failing every caller (a pick-up that
    // posts its message would not finish being taken).
    if (LinesAllInUse(sample->gameObject())) {
        // The counter rises on every drop but only the first of a run is logged. After five drops,
        // the next message that finds a line free reports 5 and resets the count.
        if (droppedWhileFull_++ == 0)
            Debug::LogWarning("InGameLogManager: every message line is in use; messages are dropped until one is "
                              "free, first: " + Format(messageType, specificString));
        return;
    }
    if (droppedWhileFull_ > 0) {
        Debug::LogWarning("InGameLogManager: " + std::to_string(droppedWhileFull_) +
                          " messages were dropped while every message line was in use");
        droppedWhileFull_ = 0;
    }
    // The line is taken now, not when it is shown, so waiting messages also count towards the
    // pool's maximum.
    GameObject* line = PoolManager::Instance().GetFromPool(sample->gameObject());
    if (!line) return;
    if (GameObject* panel = InGameLogPanel.get()) line->transform()->SetParent(panel->transform(), false);
    line->transform()->set_localScale(Vector3::one);
    if (Text* text = line->GetComponent<Text>()) {
        text->text = Format(messageType, specificString);
        text->color = ColorOf(messageType);
    }
    // Stays hidden until its turn; Update activates it.
    line->SetActive(false);
    messageStack.push_back(line);
}

// True only when the pool has no copy parked and may not make another. The pool is set up first so
// that its configuration can be read even before the first message; if it still cannot be read,
// the answer is false and GetFromPool decides.
bool InGameLogManager::LinesAllInUse(GameObject* sample) {
    PoolManager& pools = PoolManager::Instance();
    pools.InitPoolingPrefab(sample, PoolManager::DefaultInitialCount);
    const PoolManager::PoolConfig* config = pools.ConfigOf(sample->name);
    const PoolManager::VacantList* vacant = pools.VacantOf(sample->name);
    if (!config || !vacant) return false;
    // The vacant list can hold empty references, so its size alone would not prove that a copy is
    // available.
    const bool parkedCopy = std::any_of(vacant->begin(), vacant->end(), [](const auto& copy) { return static_cast<bool>(copy); });
    return !parkedCopy && config->ItemsInUse >= config->MaximumCount;
}

// The same test as in Update. The start value of -1e9 lets the very first message show without a
// wait.
bool InGameLogManager::LogFree() const { return Time::time > lastMessageShowedTime + StartedShowTime; }

void InGameLogManager::Update() {
    // Lines returned to the pool by someone else are forgotten.
    std::erase_if(messageStack, [](const Ref<GameObject>& line) { return !line; });
    std::erase_if(showedMessage, [](const Ref<GameObject>& line) { return !line; });

    if (!messageStack.empty() && Time::time > lastMessageShowedTime + StartedShowTime) {
        Ref<GameObject> line = messageStack.front();
        messageStack.erase(messageStack.begin());
        GameObject* object = line.get();
        auto* rect = dynamic_cast<RectTransform*>(object->transform());
        if (rect && StartTextPosition) rect->set_anchoredPosition(StartTextPosition->anchoredPosition());
        object->SetActive(true);
        // Must come before StartCoroutine: RemoveAfter ends at once for a line it does not find in
        // showedMessage, and the line would then never expire.
        showedMessage.push_back(line);
        const Text* text = object->GetComponent<Text>();
        const std::string shown = text ? text->text : object->name;
        if (routineMap.count(object->GetInstanceID())) {
            Debug::LogWarning("InGameLogManager: Unexpected logic, skipping message: " + shown);
        } else {
            routineMap[object->GetInstanceID()] = StartCoroutine(RemoveAfter(line, MessageLifeTime));
            lastMessageShowedTime = Time::time;
            Debug::Log("HUD: " + shown);
        }
    }
    // Reaching the maximum already removes the oldest line. With the defaults and a full queue,
    // the fourth line appears a little over 1.5 s after the first and pushes it out, well before
    // its 3 s are over.
    if (!showedMessage.empty() && static_cast<int>(showedMessage.size()) >= MaxMessageCount) {
        GameObject* oldest = showedMessage.front().get();
        auto it = routineMap.find(oldest->GetInstanceID());
        // Stopped before the line returns to the pool; otherwise the old timer could remove the
        // same object while it carries a later message.
        if (it != routineMap.end()) StopCoroutine(it->second);
        RemoveMessageImmediate(oldest);
    }
}

// Takes the reference by value, so the coroutine holds its own copy across the wait, and tests it
// again afterwards because the line may be gone by then.
Routine InGameLogManager::RemoveAfter(Ref<GameObject> message, float delay) {
    auto shown = [&] {
        return std::find(showedMessage.begin(), showedMessage.end(), message) != showedMessage.end();
    };
    if (!message || !shown()) co_return;
    co_await WaitForSeconds(delay);
    if (GameObject* object = message.get()) RemoveMessageImmediate(object);
}

void InGameLogManager::RemoveMessageImmediate(GameObject* message) {
    if (!message) return;
    std::erase_if(showedMessage, [&](const Ref<GameObject>& line) { return line.get() == message; });
    routineMap.erase(message->GetInstanceID());
    PoolManager::Instance().ReturnToPool(message);
}

} // namespace game
