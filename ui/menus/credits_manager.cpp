#include "ui/menus/credits_manager.h"

#include <cmath>
#include <limits>

#include "core/sound/background_music.h"
#include "core/sound/radio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void CreditsManager::Awake() {
    CreditsLines.push_back(" ");
    CreditsLines.push_back("Used music:");
    if (auto* music = FindObjectOfType<BackgroundMusic>()) {
        auto* source = music->GetComponent<AudioSource>();
        // The clip now playing is listed first and skipped in the loop below, so it is not named a
        // second time.
        std::shared_ptr<AudioClip> playing = source ? source->clip() : nullptr;
        if (playing) CreditsLines.push_back(playing->name);
        for (const auto& clip : music->Clips)
            if (clip && clip != playing) CreditsLines.push_back(clip->name);
    }
    if (GameObject* radio = RadioManagerPrefub.get())
        if (auto* stations = radio->GetComponent<RadioManager>())
            for (const auto& station : stations->Stations)
                for (const std::string& name : station.AudioClipNames) CreditsLines.push_back(name);
    CreditsLines.push_back(" ");

    // A line lives as long as it takes from the start to the end at this frame's pace. A
    // speed of 0 never gets there (the lines stay); a frame time of 0 is taken as 1/60 s.
    const float distance = StartTextPosition && EndTextPosition
                               ? Vector2::Distance(StartTextPosition->anchoredPosition(), EndTextPosition->anchoredPosition())
                               : 0.0f;
    const float frame = Time::deltaTime > 0.0f && std::isfinite(Time::deltaTime) ? Time::deltaTime : 1.0f / 60.0f;
    // ScrollSpeed is per frame, so dividing by the frame time gives units per second. With a
    // distance of 600, a speed of 2 and a frame of 1/60 s, that is 120 units per second and a life
    // of 5 s.
    lineLife_ = ScrollSpeed > 0.0f && std::isfinite(ScrollSpeed) ? distance / (ScrollSpeed / frame)
                                                                 : std::numeric_limits<float>::infinity();
}

void CreditsManager::OnEnable() {
    index_ = 0;
    waitTimer_ = 0.0f;
    CreateLine(0);
    index_ = 1;
}

// Copies the sample's whole object under CreditsPanel, or under this object when no panel is set.
// Without a sample, or with an index out of range, nothing is created.
void CreditsManager::CreateLine(int index) {
    Text* sample = TextSample.get();
    if (!sample || index < 0 || index >= static_cast<int>(CreditsLines.size())) return;
    Transform* parent = CreditsPanel ? CreditsPanel->transform() : transform();
    GameObject* copy = Instantiate(sample->gameObject(), parent, false);
    copy->SetActive(true);
    copy->transform()->set_localScale(Vector3::one);
    auto* rect = dynamic_cast<RectTransform*>(copy->transform());
    if (rect && StartTextPosition) rect->set_anchoredPosition(StartTextPosition->anchoredPosition());
    copy->GetComponent<Text>()->text = CreditsLines[static_cast<std::size_t>(index)];
    lastLine_ = rect;
    lines_.push_back({rect, Time::time});
}

void CreditsManager::Update() {
    if (waitTimer_ > 0.0f) {
        waitTimer_ -= Time::deltaTime;
    } else {
        auto* sampleRect = TextSample ? dynamic_cast<RectTransform*>(TextSample->transform()) : nullptr;
        const float lineHeight = sampleRect ? sampleRect->rect().height : 0.0f;
        // The next line waits until the newest one has moved more than one line height from the
        // start, so lines don't overlap. With no newest line it is due at once.
        const bool due = !lastLine_ || !StartTextPosition ||
                         Vector2::Distance(lastLine_->anchoredPosition(), StartTextPosition->anchoredPosition()) > lineHeight;
        if (due) {
            if (index_ >= static_cast<int>(CreditsLines.size())) {
                index_ = 0;
                waitTimer_ = WaitTimeAfterFinishedLines;
                lastLine_ = nullptr;
            } else {
                CreateLine(index_++);
            }
        }
    }
    // Entries whose object has been destroyed elsewhere are dropped first, because the loop below
    // uses each rect unchecked.
    std::erase_if(lines_, [](const Line& line) { return !line.rect; });
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        RectTransform* rect = lines_[i].rect.get();
        rect->set_anchoredPosition(rect->anchoredPosition() + Vector2(0, ScrollSpeed));
        // Opacity falls linearly with age: 2 s into a 5 s life it is 0.6. A zero or infinite life
        // keeps the line fully opaque, so it is never removed here.
        const float alpha = std::isfinite(lineLife_) && lineLife_ > 0.0f ? 1.0f - (Time::time - lines_[i].created) / lineLife_ : 1.0f;
        if (auto* text = rect->GetComponent<Text>()) {
            Color color = text->color;
            color.a = alpha;
            text->color = color;
        }
        // A line goes once less than a tenth of its opacity is left, which for a 5 s life is just
        // after 4.5 s.
        if (alpha < 0.1f) {
            Object::Destroy(rect->gameObject());
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void CreditsManager::OnDisable() {
    for (const Line& line : lines_)
        if (line.rect) Object::Destroy(line.rect->gameObject());
    lines_.clear();
    lastLine_ = nullptr;
}

} // namespace game
