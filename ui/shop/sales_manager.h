#pragma once
// The shop's daily sales: a few catalogue items a day at a discount of 10, 20 or 30 %, drawn at
// the first shop start of each local calendar day and kept in the profile store for the rest of
// that day ("SalesUpdateTime": the day of the draw as a file time; "CurrentSales": item ID ->
// percent).
#include <map>
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class SalesManager : public Behaviour {
    COMPONENT(SalesManager)
public:
    static constexpr const char* lastSalesUpdateKey = "SalesUpdateTime";
    static constexpr const char* currentSalesKey = "CurrentSales";
    // Draws made at most for one day's sales.
    static constexpr int MaxDraws = 10000;

    // editor values
    int SalesCount = 2;
    std::vector<int> SalesValues = {10, 20, 30};
    std::vector<std::shared_ptr<Sprite>> SalesSprites;   // badges: 10 %, 20 %, 30 %
    bool DebugLog = false;

    int64_t lastSalesUpdateTime = 0;
    bool inited = false;
    // Today's sales, shared by every shop view.
    static inline std::map<int, int> currentSales;

    // The stored instance, or the first SalesManager of the scene; none without one.
    static SalesManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Once: reads the day of the last draw (a first run stores today) and the sales.
    void Init();
    // A new day draws new sales and stores them; the same day reads the stored ones.
    void UpdateSales();
    // The item's discount in percent; 0 when it is not on sale.
    static float GetSale(int itemID);
    // The same with its badge (none for a percent without one).
    static int GetSale(int itemID, std::shared_ptr<Sprite>& sprite);

private:
    static inline Ref<SalesManager> instance_;
};

} // namespace game
