#include "meta/AwardComponent.h"

#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/UIComponent.h"
#include "shell/GameEntry.h"

void AwardComponent::GetAward(const std::vector<AwardItemData>& awardItemDatas,
                              AwardCompleteCallback callback, TreasureBoxType treasureBoxType,
                              const std::string& rewardTitle)
{
    // Granted before anything is shown: closing the game on the reward screen keeps the rewards.
    bool lives = false;
    if (auto* items = GameEntry::Items())
        for (const AwardItemData& award : awardItemDatas) {
            items->AddItemData(award.Id, award.Count);
            lives = lives || award.Id == static_cast<int>(ItemType::Life);
        }
    // Lives given back may end the recovery period at once.
    if (auto* life = GameEntry::Life(); lives && life != nullptr)
        life->LifeLimitUpdate();
    auto params = std::make_unique<GetAwardParams>();
    params->TreasureBoxType = treasureBoxType;
    params->GetAwardCompleteCallback = std::move(callback);
    params->AwardItemDatas = awardItemDatas;
    params->RewardTitle = rewardTitle;
    _waiting.push_back(std::move(params));
    if (!_current)
        showNext();
}

void AwardComponent::showNext()
{
    while (!_current && !_waiting.empty()) {
        auto* ui = GameEntry::UI();
        // The screen that just reported its close may still be leaving: the next one waits a frame.
        if (ui != nullptr && UIExtension::GetUIForm(*ui, static_cast<int>(UIFormId::GetAwardForm)) != nullptr)
            return;
        _current = std::move(_waiting.front());
        _waiting.pop_front();
        _formSerialId = ui != nullptr ? UIExtension::OpenUIForm(*ui, UIFormId::GetAwardForm, _current.get())
                                      : std::nullopt;
        if (!_formSerialId) {
            // No screen to show them on: the rewards are already in, so the caller hears at once.
            if (ui != nullptr)
                platform::logLine(
                    "award: the reward screen could not open; the rewards are granted without it");
            finishCurrent();
        }
    }
}

void AwardComponent::finishCurrent()
{
    std::unique_ptr<GetAwardParams> done = std::move(_current);
    _formSerialId.reset();
    if (done && done->GetAwardCompleteCallback)
        done->GetAwardCompleteCallback();
}

void AwardComponent::OnGetAwardFormClosed(const GetAwardParams* params)
{
    if (!_current || params != _current.get())
        return;
    finishCurrent();
}

void AwardComponent::update(float)
{
    if (_current && _formSerialId) {
        auto* ui = GameEntry::UI();
        // A procedure change closes every form, the reward screen too, without it reporting.
        if (ui != nullptr && !ui->IsLoadingUIForm(*_formSerialId) && !ui->HasUIForm(*_formSerialId))
            finishCurrent();
    }
    if (!_current)
        showNext();
}

void AwardComponent::Shutdown()
{
    _current.reset();
    _formSerialId.reset();
    _waiting.clear();
}
