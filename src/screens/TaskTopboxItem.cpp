/*
 * Shows an activity chest in one of three looks and handles its tap. SetTaskTreasureBox finds the
 * parts, wires the click and subscribes to activity updates; each update leads to Refresh, which
 * asks the task component for the state and sets the dot and the two box pictures. ClickTopBox
 * uses that same state to claim or preview. Release ends the subscription.
 */
#include "screens/TaskTopboxItem.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/TaskComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <string>

void TaskTopboxItem::SetTaskTreasureBox(int taskId, int targetActive, std::vector<AwardItemData> awards)
{
    _taskId = taskId;
    _targetActive = targetActive;
    _awardItemDatas = std::move(awards);
    // The parts are looked up before Refresh below, which skips the ones that are null.
    _redPoint = gameObject().find("redpoint");
    _normalBox = gameObject().find("icon");
    _openBox = gameObject().find("iconopen");
    if (platform::GameObject* num = gameObject().find("num"))
        if (auto* t = num->getComponent<platform::UIText>())
            t->setText(std::to_string(targetActive));
    if (platform::GameObject* click = gameObject().find("click"))
        if (auto* b = click->getComponent<platform::Button>()) {
            // Clearing first keeps one handler however often the chest is set up; it also drops
            // listeners added elsewhere.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([this] { ClickTopBox(); });
        }
    Refresh();
    _events.Add(GameEntry::Event(), TaskActiceUpdateEventArgs::EventId, this, &TaskTopboxItem::activeUpdate);
}

void TaskTopboxItem::Release()
{
    _events.Clear();
}

void TaskTopboxItem::activeUpdate(void*, platform::GameEventArgs&)
{
    Refresh();
}

void TaskTopboxItem::Refresh()
{
    _curState = GameEntry::Task()->GetTaskItemState(_taskId);
    auto show = [](platform::GameObject* go, bool on) {
        if (go != nullptr)
            go->setActive(on);
    };
    switch (_curState) {
    case ItemState::Claimed:
        show(_redPoint, false);
        show(_normalBox, false);
        show(_openBox, true);
        break;
    case ItemState::Complete:
        show(_redPoint, true);
        show(_normalBox, true);
        show(_openBox, false);
        break;
    case ItemState::NotComplete:
        show(_redPoint, false);
        show(_normalBox, true);
        show(_openBox, false);
        break;
    // For other states the pictures stay as they were.
    default:
        break;
    }
}

void TaskTopboxItem::ClickTopBox()
{
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
    // The state is fetched again before deciding, so a tap does not act on an outdated look. An
    // already claimed chest only gives the click sound.
    Refresh();
    if (_curState == ItemState::Complete) {
        GameEntry::Task()->TaskItemGetAward(_taskId);
        // Shows the result of the claim at once, without waiting for an activity event.
        Refresh();
    } else if (_curState == ItemState::NotComplete && UIExtension::HasFormAsset(UIFormId::CommonAwardForm)) {
        // The form receives the address of _preview, so the data lives in the chest rather than in
        // a local that would end with this call.
        _preview.WorldPos = gameObject().transform().position();
        _preview.AwardItemDatas = _awardItemDatas;
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::CommonAwardForm, &_preview);
    }
}
