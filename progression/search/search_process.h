#pragma once
// A search over the pooled objects of a component type: a fixed number of marks follow the
// nearest objects that match a condition, refreshed by the SearchProcessing component about
// three times a second. A mark without a target shows nothing.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/game.h"
#include "core/pool/pool_manager.h"
#include "core/pool/pool_or_none.h"

namespace game {

// One mark of a search: the object it points at (none: hidden) and its kind.
struct SearchMark {
    Ref<Transform> target;
    std::string type;
};

class ISeachProcess {
public:
    virtual ~ISeachProcess() = default;
    virtual void Initialize() = 0;
    virtual void Processing() = 0;
    virtual void Release() = 0;
    virtual const std::vector<SearchMark>& Marks() const = 0;
};

template <class T>
class SearchProcess : public ISeachProcess {
public:
    static constexpr int C_ARRAY_SIZE = 200;
    using Predicate = std::function<bool(T*)>;

    SearchProcess() : Condition(DefaultCondition) {}
    explicit SearchProcess(Predicate condition) : Condition(std::move(condition)) {}

    int countMarks = 10;
    std::string markType = "Kill";
    Predicate Condition;

    static bool DefaultCondition(T*) { return true; }

    void Initialize() override {
        m_Founded.assign(C_ARRAY_SIZE, nullptr);
        containersMarks.assign(static_cast<std::size_t>(std::max(0, countMarks)), SearchMark{nullptr, markType});
    }

    void Processing() override {
        if (m_Founded.empty()) Initialize();
        PoolManager* pools = PoolOrNone();
        const int n = pools ? pools->GetItemInUse<T>(std::span<T*>(m_Founded.data(), m_Founded.size())) : 0;
        if (n > 0) {
            const Vector3 hero = HeroPosition();
            std::sort(m_Founded.begin(), m_Founded.begin() + n, [&](T* a, T* b) {
                return (a->transform()->position() - hero).sqrMagnitude() < (b->transform()->position() - hero).sqrMagnitude();
            });
        }
        std::size_t used = 0;
        for (int i = 0; i < n && used < containersMarks.size(); ++i) {
            T* candidate = m_Founded[static_cast<std::size_t>(i)];
            if (candidate && Condition(candidate)) containersMarks[used++].target = candidate->transform();
        }
        for (; used < containersMarks.size(); ++used) containersMarks[used].target = nullptr;
    }

    void Release() override {
        for (SearchMark& mark : containersMarks) mark.target = nullptr;
        containersMarks.clear();
    }

    const std::vector<SearchMark>& Marks() const override { return containersMarks; }

private:
    static Vector3 HeroPosition() {
        PlayerManager* players = PlayerManager::Instance();
        Player* hero = players ? players->Player.get() : nullptr;
        return hero ? hero->transform()->position() : Vector3::zero;
    }

    std::vector<T*> m_Founded;
    std::vector<SearchMark> containersMarks;
};

// Drives a search: one pass at once after Init, then one every 0.3 s of fixed steps; the
// marks are released when the object is destroyed.
class SearchProcessing : public Behaviour {
    COMPONENT(SearchProcessing)
public:
    static constexpr float Period = 0.3f;

    SearchProcessing() = default;
    SearchProcessing(const SearchProcessing&) : Behaviour() {}

    std::shared_ptr<ISeachProcess> process;

    void Init();
    void FixedUpdate() override;
    void OnDestroy() override;

    // The marks of the search (none before Init).
    const std::vector<SearchMark>& Marks() const;

private:
    bool isInit = false;
    float nextPass = 0.0f;
};

} // namespace game
