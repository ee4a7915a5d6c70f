#pragma once
// Builds reward lists from the rows of the "Task", "Pay" and "Area" tables, and checks those
// tables' reward columns when they are loaded.
#include "meta/AwardItemData.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

class DRArea;
class DRPay;
class DRTask;

class KelvoraUtility
{
public:
    // (Reward1, Num1) .. (Reward3, Num3), each only when its count is not 0.
    static std::vector<AwardItemData> ConvertTaskToAwardData(const DRTask& drTask);
    // (Item2, Num2) .. (Item8, Num8), then (Item1, Num1) last, each only when its item is not 0.
    static std::vector<AwardItemData> ConvertStoreToAwardData(const DRPay& drPay);
    // The tier the star count reaches; its "+"-joined items and counts, items 0 left out.
    static std::vector<AwardItemData> ConvertAreaAwardToAwardData(int starNums, const DRArea& drArea);

    // Every reward list of the loaded tables (tasks, shop, areas, revive bonuses, booster unlocks): counts
    // that match their items, item ids the "Items" table has. One line per bad row: "<file> row <id>:
    // <reason>". Empty when all hold.
    static std::vector<std::string> CheckAwardTables();

    // The glow of a light bug carried by (or set free from) a ball of that type id.
    static platform::Color GetLightBugColor(int typeId);
};
