/*
 * Fills a task row from its configuration and keeps its progress, button and timer in step with
 * the task component. InitData copies what it needs from the task, wires the buttons and calls
 * Refresh, which reads count and state by _taskId and turns on at most one of four buttons. Taps
 * come back through GoTo and GetAward; the latter relies on the state found by the last Refresh.
 * InitData must run before the others, and Release drops the event subscription and the menu
 * pointer.
 */
#include "screens/TaskDisplayItem.h"

#include "levels/DRTask.h"
#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "meta/KelvoraUtility.h"
#include "meta/TaskComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"
#include "screens/Awards.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>
#include <string>

namespace {

void setText(platform::GameObject* go, const std::string& text)
{
    if (go != nullptr)
        if (auto* t = go->getComponent<platform::UIText>())
            t->setText(text);
}

// An amount in cents as the shop writes its prices: "$0.99".
std::string dollars(int cents)
{
    std::string out = "$";
    out += std::to_string(cents / 100);
    out += '.';
    if (cents % 100 < 10)
        out += '0';
    // The remainder carries no leading zero of its own, hence the padding above: 1205 cents give
    // "12", ".", "0" and "5", so "$12.05".
    out += std::to_string(cents % 100);
    return out;
}

} // namespace

void TaskDisplayItem::InitData(const DRTask& task, MenuForm* menu)
{
    _menuForm = menu;
    // The order matches the numbers ShownButton returns and the index Refresh chooses.
    _btns = {find("Buttons/Go"), find("Buttons/Claim"), find("Buttons/Claimed"), find("Buttons/GoAd")};
    auto* loc = GameEntry::Localization();
    setText(find("Buttons/Go/Label"), loc->GetString("Task.Go"));
    setText(find("Buttons/GoAd/Label"), loc->GetString("Task.Go"));
    setText(find("Buttons/Claim/Label"), loc->GetString("Task.Claim"));
    _taskId = task.Taskid();
    setText(find("Title"), loc->GetString(task.Content(), task.N1()));
    if (platform::GameObject* go = find("Awards"))
        if (auto* awards = go->getComponent<Awards>())
            awards->ShowAward(KelvoraUtility::ConvertTaskToAwardData(task));
    _maxValue = task.N1();
    if (platform::GameObject* go = find("Progress"))
        if (auto* slider = go->getComponent<platform::Slider>()) {
            // The upper end is at least 1, so a task with a target of 0 does not give the slider
            // an empty range.
            slider->setRange(0, static_cast<float>(std::max(1, _maxValue)));
        }
    // One parameter drives four fields: 2 gives Charge with HasJump and _isCharge set, while 0
    // gives None and no go button at all.
    _taskGotoType = static_cast<TaskGotoType>(task.Parameters());
    HasJump = task.Parameters() != 0;
    _isCharge = task.Parameters() == 2;
    _isAd = task.Parameters() == 3;
    // Rows alternate by the parity of the id: task 4 gets the green title, task 7 the red one.
    if (platform::GameObject* g = find("GreenTitleBg"))
        g->setActive(_taskId % 2 == 0);
    if (platform::GameObject* r = find("RedTitleBg"))
        r->setActive(_taskId % 2 != 0);
    _claiming = false;
    // The row can be filled again for another task, but its buttons are wired once; otherwise a
    // single tap would run GoTo or GetAward several times. The handlers read the current fields,
    // so they need no rewiring.
    if (!_listening) {
        _listening = true;
        if (auto* b = _btns[0] != nullptr ? _btns[0]->getComponent<platform::Button>() : nullptr)
            b->onClick.AddListener([this] { GoTo(); });
        if (auto* b = _btns[3] != nullptr ? _btns[3]->getComponent<platform::Button>() : nullptr)
            b->onClick.AddListener([this] { GoTo(); });
        if (auto* b = _btns[1] != nullptr ? _btns[1]->getComponent<platform::Button>() : nullptr)
            b->onClick.AddListener([this] { GetAward(); });
    }
    Refresh();
    _events.Add(GameEntry::Event(), TaskLastTimeUpdateEventArgs::EventId, this,
                &TaskDisplayItem::lastTimeUpdate);
}

void TaskDisplayItem::Release()
{
    // The button listeners stay attached. With the menu pointer gone, a tap on a shop task plays
    // its click and opens nothing.
    _events.Clear();
    _menuForm = nullptr;
}

void TaskDisplayItem::Refresh()
{
    auto* tasks = GameEntry::Task();
    // Progress is capped at the target: a count of 7 against 5 is shown as 5/5, and the slider
    // stays within its range.
    const int done = std::min(_maxValue, tasks->GetTaskAchieveCount(_taskId));
    if (platform::GameObject* go = find("Progress"))
        if (auto* slider = go->getComponent<platform::Slider>())
            slider->SetValueWithoutNotify(static_cast<float>(done));
    // Purchase tasks count cents and show money: a bare "0.99/0.99" reads as no amount at all.
    setText(find("ProgressText"), _isCharge ? dollars(done) + "/" + dollars(_maxValue)
                                            : std::to_string(done) + "/" + std::to_string(_maxValue));
    _curState = tasks->GetTaskItemState(_taskId);
    for (platform::GameObject* b : _btns)
        if (b != nullptr)
            b->setActive(false);
    // Two cases leave the row without a button: a complete task whose claim is under way, and an
    // unfinished task with no jump.
    int shown = -1;
    if (_curState == ItemState::Claimed)
        shown = 2;
    else if (_curState == ItemState::Complete && !_claiming)
        shown = 1;
    else if (_curState == ItemState::NotComplete && HasJump)
        shown = _isAd ? 3 : 0;
    if (shown >= 0 && _btns[static_cast<std::size_t>(shown)] != nullptr)
        _btns[static_cast<std::size_t>(shown)]->setActive(true);
    // The time is written now, since the row would otherwise show an old text until the next time
    // event.
    if (_curState == ItemState::Claimed)
        setText(find("Buttons/Claimed/Time"), tasks->LastTime());
}

int TaskDisplayItem::ShownButton() const
{
    // Reads the button objects rather than _curState, so it also reflects GetAward hiding the
    // claim button without a Refresh.
    for (int i = 0; i < 4; ++i)
        if (_btns[static_cast<std::size_t>(i)] != nullptr && _btns[static_cast<std::size_t>(i)]->activeSelf())
            return i;
    return -1;
}

void TaskDisplayItem::lastTimeUpdate(void*, platform::GameEventArgs& e)
{
    // The cast relies on InitData registering this handler under the id of that event type alone.
    if (_curState == ItemState::Claimed)
        setText(find("Buttons/Claimed/Time"), static_cast<TaskLastTimeUpdateEventArgs&>(e).ShowTime);
}

void TaskDisplayItem::GoTo()
{
    if (!HasJump)
        return;
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
    if (_taskGotoType == TaskGotoType::Charge && _menuForm != nullptr)
        _menuForm->OnClickMenuButton(MenuButtonType::Shop);
    else if (_taskGotoType == TaskGotoType::PlayGame)
        MenuForm::OpenPlayGame(GameEntry::Level()->PassedLevelId());
}

bool TaskDisplayItem::GetAward()
{
    // _curState dates from the last Refresh, so this is only a first check; the task component
    // decides below.
    if (_claiming || _curState != ItemState::Complete)
        return false;
    // The button goes at once: a second tap before the claim is announced finds nothing.
    _claiming = true;
    // _claiming is set before the component is called, so a Refresh that runs during the claim
    // cannot bring the button back. After success it stays set until the next InitData.
    if (_btns[1] != nullptr)
        _btns[1]->setActive(false);
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
    if (GameEntry::Task()->TaskItemGetAward(_taskId))
        return true;
    // Refused after all: the row is not left waiting for a reward that never comes.
    _claiming = false;
    Refresh();
    return false;
}
