/*
 * Shows one of three level goals on a layout bound by path, and puts a tick or a fail sprite on it
 * when the level ends. Bind looks the parts up once and keeps raw pointers, so the layout must
 * outlive its use here. SetData stores the goal kind and switches the matching block on;
 * UpdateTargetItem, ShowVictoryHint and updateNumbers then branch on that stored kind. Bind has to
 * come first, since until then the part pointers are null and the setters change nothing on
 * screen.
 */
#include "screens/TargetItem.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/TextFormat.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"

namespace {
// Null stands for three cases: no root, no object at the path, or an object without a T. Callers
// test one pointer instead of each step.
template <class T> T* part(platform::GameObject* root, const char* path)
{
    platform::GameObject* obj = root != nullptr ? root->find(path) : nullptr;
    return obj != nullptr ? obj->getComponent<T>() : nullptr;
}

// Without a localization component the key itself is returned, so a label reads "Common.Survive"
// rather than staying blank.
std::string localized(const char* key)
{
    auto* loc = GameEntry::Localization();
    return loc != nullptr ? loc->GetString(key) : std::string(key);
}

void setText(platform::UIText* t, const std::string& s)
{
    if (t != nullptr)
        t->setText(s);
}

const char* const kVictorySprite = "check";
const char* const kDefeatSprite = "fail_mark";
} // namespace

void TargetItem::Bind(platform::GameObject* root)
{
    _root = root;
    if (root == nullptr)
        return;
    // This order fixes the indices: show(2) in SetData and TargetShown(2) both mean the survive
    // block.
    _targets = {root->find("Targets/ClearAll"), root->find("Targets/Collect"), root->find("Targets/Survive")};
    _collections = {root->find("Targets/Collect/Fairy"), root->find("Targets/Collect/Bird")};
    // Four ticks serve three goals because fairies and birds are marked apart, so the time tick is
    // index 3 while its goal block is index 2.
    _completeHints = {
        part<platform::UIImage>(root, "Ticks/ClearAll"), part<platform::UIImage>(root, "Ticks/Fairy"),
        part<platform::UIImage>(root, "Ticks/Bird"), part<platform::UIImage>(root, "Ticks/Time")};
    _fairyBird = part<platform::UIText>(root, "Targets/Collect/Fairy/Count");
    _birdBird = part<platform::UIText>(root, "Targets/Collect/Bird/Count");
    _time = part<platform::UIText>(root, "Targets/Survive/Time");
    _clearAllTxt = part<platform::UIText>(root, "Targets/ClearAll/Label");
    _surviveTxt = part<platform::UIText>(root, "Targets/Survive/Label");
}

void TargetItem::Init()
{
    auto* target = GameEntry::Target();
    SetData(target->CurTargetType(), target->CurCollectionType(), target->CurFairyNum(), target->CurBirdNum(),
            target->LastTime());
    // SetData leaves the ticks alone; without this call the marks of a finished level would stay
    // on the new goal.
    HideVictoryHint();
}

void TargetItem::SetData(TargetType kind, int collectKind, int fairies, int birds, int seconds)
{
    // Stored before the switch because updateNumbers picks its texts by _kind.
    _kind = kind;
    _collectKind = collectKind;
    // All blocks go off first, so changing from one goal to another does not leave two showing.
    for (platform::GameObject* t : _targets)
        if (t != nullptr)
            t->setActive(false);
    auto show = [this](int i) {
        if (_targets[static_cast<std::size_t>(i)] != nullptr)
            _targets[static_cast<std::size_t>(i)]->setActive(true);
    };
    switch (kind) {
    case TargetType::TimeOut:
        setText(_surviveTxt, localized("Common.Survive"));
        show(2);
        updateNumbers(fairies, birds, seconds);
        break;
    case TargetType::Collections:
        show(1);
        showCollectIcons(collectKind);
        updateNumbers(fairies, birds, seconds);
        break;
    case TargetType::ClearAll:
        setText(_clearAllTxt, localized("Common.ClearAll"));
        show(0);
        break;
    }
}

void TargetItem::showCollectIcons(int collectKind)
{
    for (platform::GameObject* c : _collections)
        if (c != nullptr)
            c->setActive(false);
    // The kind is a bit mask: 3 has both bits set and shows both icons, 2 shows the bird alone, 0
    // shows neither.
    if ((collectKind & 1) != 0 && _collections[0] != nullptr)
        _collections[0]->setActive(true);
    if ((collectKind & 2) != 0 && _collections[1] != nullptr)
        _collections[1]->setActive(true);
}

void TargetItem::updateNumbers(int fairies, int birds, int seconds)
{
    if (_kind == TargetType::TimeOut)
        setText(_time, seconds == 0 ? std::string() : std::to_string(seconds) + localized("Common.Second"));
    else if (_kind == TargetType::Collections) {
        // A count of 4 reads "x4", while 0 becomes an empty text instead of "x0"; zero seconds are
        // blanked the same way above.
        setText(_fairyBird, fairies == 0 ? std::string() : platform::Format("x{0}", fairies));
        setText(_birdBird, birds == 0 ? std::string() : platform::Format("x{0}", birds));
    }
}

void TargetItem::UpdateTargetItem(int fairies, int birds)
{
    // The time is read from the target component here, so the two arguments play no part in a
    // survive goal.
    if (_kind == TargetType::TimeOut)
        updateNumbers(0, 0, GameEntry::Target()->LastTime());
    else if (_kind == TargetType::Collections) {
        showCollectIcons(_collectKind);
        updateNumbers(fairies, birds, 0);
    }
}

void TargetItem::ShowVictoryHint(bool success)
{
    // Every tick gets the sprite, but only those of the current goal are made visible below.
    for (platform::UIImage* tick : _completeHints)
        if (tick != nullptr)
            tick->setSprite(success ? kVictorySprite : kDefeatSprite);
    auto showTick = [this](int i) {
        if (platform::UIImage* tick = _completeHints[static_cast<std::size_t>(i)])
            tick->gameObject().setActive(true);
    };
    switch (_kind) {
    case TargetType::ClearAll:
        showTick(0);
        break;
    case TargetType::TimeOut:
        // The number makes way for the mark; a later UpdateTargetItem would write it again.
        setText(_time, std::string());
        showTick(3);
        break;
    case TargetType::Collections:
        showCollectIcons(_collectKind);
        setText(_fairyBird, std::string());
        setText(_birdBird, std::string());
        // With _collectKind 3 both ticks appear, and both carry the same result, since success is
        // one flag for the whole goal.
        if ((_collectKind & 1) != 0)
            showTick(1);
        if ((_collectKind & 2) != 0)
            showTick(2);
        break;
    }
}

// Only the marks go: texts blanked by ShowVictoryHint stay empty until SetData or UpdateTargetItem
// writes them.
void TargetItem::HideVictoryHint()
{
    for (platform::UIImage* tick : _completeHints)
        if (tick != nullptr)
            tick->gameObject().setActive(false);
}

void TargetItem::SetActive(bool active)
{
    if (_root != nullptr)
        _root->setActive(active);
}

std::string TargetItem::FairyText() const
{
    return _fairyBird != nullptr ? _fairyBird->text() : std::string();
}
std::string TargetItem::BirdText() const
{
    return _birdBird != nullptr ? _birdBird->text() : std::string();
}
std::string TargetItem::TimeText() const
{
    return _time != nullptr ? _time->text() : std::string();
}

bool TargetItem::TickShown(int index) const
{
    // An index outside 0 to 3 gives false, just as a missing tick does.
    platform::UIImage* tick =
        index >= 0 && index < 4 ? _completeHints[static_cast<std::size_t>(index)] : nullptr;
    return tick != nullptr && tick->gameObject().activeSelf();
}

bool TargetItem::TargetShown(int index) const
{
    platform::GameObject* t = index >= 0 && index < 3 ? _targets[static_cast<std::size_t>(index)] : nullptr;
    return t != nullptr && t->activeSelf();
}
