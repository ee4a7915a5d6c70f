/*
 * Runs the menu's home page: lives, area progress, stars, treasure box and play button.
 * InitHomePage undoes earlier work through Release, finds the widgets, subscribes to events, then
 * either draws the resting state or starts unlockSequence from the values before the win. Drawing
 * and sequence share _curPassedLv, _curTotalLv, _progressValue and _curShowStar, the last two also
 * written by tween callbacks as the bar moves and stars land. Routines and callbacks hold a bare
 * pointer to the page, so Release has to run before the page goes away.
 */
#include "screens/MenuHomePage.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/DRSkills.h"
#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/AreaBoxRecord.h"
#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/KelvoraUtility.h"
#include "meta/LifeComponent.h"
#include "meta/MapComponent.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Template.h"
#include "platform/framework/UIComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "screens/AreaTreasureBoxItem.h"
#include "screens/MenuForm.h"
#include "screens/MenuGameResultParams.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameConst.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/SharedTypes.h"
#include "shell/SpriteAtlasComponent.h"
#include "shell/UserDataComponent.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using platform::WaitSeconds;
using platform::WaitUntil;

namespace {

template <class T> T* componentAt(GameObject& root, const char* path)
{
    GameObject* go = root.find(path);
    return go != nullptr ? go->getComponent<T>() : nullptr;
}

platform::TweenManager& tweens()
{
    return platform::Engine::instance().tweens();
}

void playSound(SoundType sound)
{
    if (auto* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

// Accepts a whole number with spaces around it: " 12 " gives 12, while "", "12a", "+5" and a
// number too large for int give false. The output may be written even on failure ("12a" leaves 12
// in it), so callers must go by the result.
bool parseInt(const std::string& text, int& out)
{
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ')
        ++b;
    while (e > b && e[-1] == ' ')
        --e;
    auto r = std::from_chars(b, e, out);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

// Reference pixels of the 1080-wide canvas in screen pixels.
float canvasScale()
{
    const platform::Vec2 screen = platform::Engine::instance().backend().screenSize();
    return screen.x / 1080.0f;
}

} // namespace

void MenuHomePage::LoadProps(const platform::TemplateProps& props)
{
    _openDebug = props.getBool("openDebug");
}

// A widget the layout lacks stays null, which is why the code below checks nearly each one before
// use. InitHomePage calls this after Release, so Release still works on the widgets of the
// previous setup.
void MenuHomePage::findWidgets()
{
    GameObject& root = gameObject();
    _heart = componentAt<platform::UIText>(root, "Top/Life/Heart/Num");
    _showTime = componentAt<platform::UIText>(root, "Top/Life/Time");
    _addButton = root.find("Top/Life/AddButton");
    _inLimit = root.find("Top/Life/InLimit");
    _curLvProgressTxt = componentAt<platform::UIText>(root, "Area/Progress/Text");
    _curLvProgress = componentAt<platform::Slider>(root, "Area/Progress");
    _areaBox = componentAt<AreaTreasureBoxItem>(root, "Area/Box");
    _areaName = componentAt<platform::UIText>(root, "Area/Name");
    _topStar = root.find("Area/Star");
    _curStarNum = componentAt<platform::UIText>(root, "Area/Star/Num");
    _areaBgImg = componentAt<platform::UIImage>(root, "AreaBg");
    _areaBgTopImg = componentAt<platform::UIImage>(root, "AreaBg/Top");
    _islandsImg = componentAt<platform::RawImage>(root, "Islands");
    _playBtn = componentAt<platform::UIImage>(root, "Play");
    _curLevel = componentAt<platform::UIText>(root, "Play/Label");
    _playBtnHightlight = root.find("Play/Clip/Shine");
    _starAnimationRoot = root.find("Stars");
    _star1 = root.find("Stars/Star1");
    _star2_1 = root.find("Stars/Star2_1");
    _star2_2 = root.find("Stars/Star2_2");
    _star3_1 = root.find("Stars/Star3_1");
    _star3_2 = root.find("Stars/Star3_2");
    _star3_3 = root.find("Stars/Star3_3");
    _unlockPropAni = componentAt<platform::Animator>(root, "UnlockProp");
    _unlockPropIcon[0] = componentAt<platform::UIImage>(root, "UnlockProp/Icon1");
    _unlockPropIcon[1] = componentAt<platform::UIImage>(root, "UnlockProp/Icon2");
    _debugGo = root.find("Debug");
    _lvInput = componentAt<platform::InputField>(root, "Debug/Level");
    _coinsInput = componentAt<platform::InputField>(root, "Debug/Coins");
}

// Sets the page up afresh; it runs at each menu opening and again after a language switch. A
// result with ShowStarAnimation starts the sequence, while null or any other result draws the
// current state at once.
void MenuHomePage::InitHomePage(MenuForm* menuForm, const MenuGameResultParams* result)
{
    // Without this a second call would subscribe to the events twice and leave the old routines
    // running beside the new ones.
    Release();
    findWidgets();
    _menuForm = menuForm;
    _steps.clear();
    if (_debugGo != nullptr)
        _debugGo->setActive(_openDebug);
    // Screens still to come have no button yet.
    if (GameObject* setting = gameObject().find("SettingButton"))
        setting->setActive(UIExtension::HasFormAsset(UIFormId::SettingForm));
    // The booster popup and the six template stars stay hidden outside the sequence. A sequence
    // cut short may have left the popup on, and the stars serve just as patterns for spawnStar.
    if (_unlockPropAni != nullptr)
        _unlockPropAni->gameObject().setActive(false);
    for (GameObject* s : {_star1, _star2_1, _star2_2, _star3_1, _star3_2, _star3_3})
        if (s != nullptr)
            s->setActive(false);

    auto* events = GameEntry::Event();
    _events.Add(events, LifeUpdateEventArgs::EventId, this, &MenuHomePage::lifeUpdate);
    _events.Add(events, UpdatePerSecondEventArgs::EventId, this, &MenuHomePage::updatePerSecond);
    _events.Add(events, MenuAreaChangeEventArgs::EventId, this, &MenuHomePage::areaChange);

    // The gradient of the island the map rests on, and the map itself over it.
    MapComponent* map = GameEntry::Map();
    _areaBgTopColor = map->GetStayAreaTopColor();
    _areaBgBottomColor = map->GetStayAreaBottomColor();
    _areaBgMat = {_areaBgTopColor, _areaBgBottomColor};
    applyGradient();
    if (_islandsImg != nullptr)
        _islandsImg->setTexture(GameEntry::GameCamera()->GetMenuIslandTexture());

    // The current area's progress.
    const DRArea* area = GameEntry::Area()->GetCurArea();
    const int passed = GameEntry::Level()->PassedLevelId();
    _areaId = area != nullptr ? area->Id() : 0;
    // Counts the levels won within the area. With levels 11 to 20 and level 14 newest, 3 of 10 are
    // done. Level 20 as the newest would give 9, hence the correction below once it has stars.
    _curPassedLv = area != nullptr ? passed - area->MinLv() : 0;
    _curTotalLv = area != nullptr ? area->MaxLv() - area->MinLv() + 1 : 1;
    // The last level once won stays the newest unlocked one: the area then counts as finished.
    if (area != nullptr && passed == area->MaxLv() && GameEntry::UserData()->GetStar(passed) > 0)
        _curPassedLv = _curTotalLv;
    _hasClaimTreasureBox = false;
    const int areaStars = GameEntry::Area()->GetCurAreaStar();
    std::vector<AwardItemData> awards = area != nullptr
                                            ? KelvoraUtility::ConvertAreaAwardToAwardData(areaStars, *area)
                                            : std::vector<AwardItemData>{};
    if (_areaBox != nullptr)
        _areaBox->SetArea(_areaId);
    if (_areaName != nullptr && area != nullptr)
        _areaName->setText(GameEntry::Localization()->GetString(area->AreaName()));

    refreshLifeDisplay();

    if (result != nullptr && result->ShowStarAnimation) {
        // The player first sees the state before the win: the previous level on the button, the
        // counter without the new stars and the bar one level short. With 15 area stars of which 3
        // are new, the counter starts at 12.
        refreshPlaybtn(passed - 1);
        setStarText(areaStars - result->Stars);
        setProgressText(_curPassedLv - 1, _curTotalLv);
        setProgress(static_cast<float>(_curPassedLv - 1));
        // Set before the routine starts, because setTreasureBox, OpenCurLevel and Release all
        // behave differently while it is true.
        _inUnlockSequence = true;
        _sequence = GameEntry::Base()->StartRoutine(unlockSequence(this, result->Stars, std::move(awards)),
                                                    gameObject().id());
        return;
    }
    setProgressText(_curPassedLv, _curTotalLv);
    setProgress(static_cast<float>(_curPassedLv));
    // Reads _curPassedLv and _curTotalLv to choose the box's state, so both have to be worked out
    // by now.
    setTreasureBox(awards);
    setStarText(areaStars);
    refreshPlaybtn(passed);
}

// Ends what InitHomePage and the event handlers started: subscriptions, routines, tweens and
// flying stars. Calling it twice does no harm, as the ids are reset and the sequence flag is
// cleared.
void MenuHomePage::Release()
{
    _events.Clear();
    if (platform::BaseComponent* base = GameEntry::Base()) {
        if (_sequence != 0)
            base->StopRoutine(_sequence);
        for (platform::RoutineId id : _fades)
            base->StopRoutine(id);
    }
    _sequence = 0;
    _fades.clear();
    // The tweens and the scene are reached through the engine instance, so this part is skipped
    // when the engine no longer exists.
    if (platform::Engine::exists()) {
        // Tweens are killed by the id of the object that owns them. The play button, its shine and
        // the progress bar own theirs, and the callbacks of the bar and the button capture this
        // page, so each needs its own call.
        tweens().killAll(gameObject().id());
        if (_playBtn != nullptr)
            tweens().killAll(_playBtn->gameObject().id());
        if (_playBtnHightlight != nullptr)
            tweens().killAll(_playBtnHightlight->id());
        if (_curLvProgress != nullptr)
            tweens().killAll(_curLvProgress->gameObject().id());
        // Whatever hangs under the star root besides the six templates is a flying copy that no
        // arrival may remove any more. The child list is copied first, so destroying a star cannot
        // disturb the walk.
        if (_starAnimationRoot != nullptr)
            for (GameObject* child : std::vector<GameObject*>(_starAnimationRoot->children()))
                if (child != _star1 && child != _star2_1 && child != _star2_2 && child != _star3_1 &&
                    child != _star3_2 && child != _star3_3)
                    platform::Engine::instance().scene().destroy(*child);
    }
    // A sequence cut short (the menu closed under it) leaves the map's input as it found it.
    if (_inUnlockSequence) {
        // The tap mask is not lifted here; MenuForm::OnOpen does that at the next opening.
        _inUnlockSequence = false;
        if (auto* map = GameEntry::Map())
            map->EnableMapMove();
    }
}

void MenuHomePage::step(const std::string& name)
{
    _steps.push_back(name);
    platform::logLine("menu: " + name);
}

void MenuHomePage::setMask(bool on)
{
    if (_menuForm != nullptr)
        _menuForm->SetFunctionMask(on);
}

// ---- displays ----

void MenuHomePage::refreshPlaybtn(int lv)
{
    // The level is a parameter rather than read here, because the sequence keeps the previous
    // level on the button until the shine has passed.
    if (_curLevel != nullptr)
        _curLevel->setText(GameEntry::Localization()->GetString("Common.Level", lv));
    if (_playBtn != nullptr)
        _playBtn->setSprite(GameEntry::Level()->IsDifficult(lv) ? _difficultBtn : _normalBtn);
}

void MenuHomePage::setProgress(float value)
{
    // Remembered even without a slider, since the sequence's tweens start from this value. The
    // range is at least 1, so an empty area cannot give the slider a range of zero width.
    _progressValue = value;
    if (_curLvProgress != nullptr) {
        _curLvProgress->setRange(0, static_cast<float>(std::max(1, _curTotalLv)));
        _curLvProgress->SetValueWithoutNotify(value);
    }
}

void MenuHomePage::setProgressText(int passed, int total)
{
    if (_curLvProgressTxt != nullptr)
        _curLvProgressTxt->setText(std::to_string(passed) + "/" + std::to_string(total));
}

void MenuHomePage::setTreasureBox(const std::vector<AwardItemData>& awards)
{
    if (_areaBox == nullptr)
        return;
    // A box due from an earlier area (the game quit before it was handed out) is offered first.
    const int due = AreaBoxRecord::DueArea();
    // Skipped during the sequence, when the box belongs to the area on show. Otherwise, with area
    // 2 due and area 3 current, the box is filled with area 2's stars and rewards and offered as
    // complete. If no area has the recorded id, the current area's box is shown.
    if (due != 0 && due != _areaId && !_inUnlockSequence) {
        const DRArea* row = nullptr;
        for (const DRArea* a : GameEntry::Area()->GetAllAreas())
            if (a->Id() == due)
                row = a;
        if (row != nullptr) {
            _areaBox->SetArea(due);
            _areaBox->SetTaskTreasureBox(
                KelvoraUtility::ConvertAreaAwardToAwardData(GameEntry::Area()->GetAreaStar(due), *row));
            _areaBox->SetTreasureBoxState(ItemState::Complete);
            return;
        }
    }
    _areaBox->SetArea(_areaId);
    _areaBox->SetTaskTreasureBox(awards);
    // A box opens when the area's last level is won. After that the claim record decides whether
    // it is still offered or shown as already taken.
    if (_curPassedLv < _curTotalLv)
        _areaBox->SetTreasureBoxState(ItemState::NotComplete);
    else if (AreaBoxRecord::IsClaimed(_areaId))
        _areaBox->SetTreasureBoxState(ItemState::Claimed);
    else
        _areaBox->SetTreasureBoxState(ItemState::Complete);
}

void MenuHomePage::setStarText(int value)
{
    // Kept apart from the label, because each landing star works out the next number from it.
    _curShowStar = value;
    if (_curStarNum != nullptr)
        _curStarNum->setText(std::to_string(value));
}

std::string MenuHomePage::StarText() const
{
    return _curStarNum != nullptr ? _curStarNum->text() : "";
}

void MenuHomePage::applyGradient()
{
    if (_areaBgImg != nullptr)
        _areaBgImg->setColor(_areaBgMat.Bottom);
    if (_areaBgTopImg != nullptr)
        _areaBgTopImg->setColor(_areaBgMat.Top);
}

std::string MenuHomePage::FormatLimitTime(double seconds)
{
    // Rounds down and stops at zero: 3725.9 s gives "01h02m05s", 59 s gives "00m59s" and a
    // negative time "00m00s". Days are not split off, so 90000 s reads "25h00m00s".
    const long long total = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char buf[48];
    if (h <= 0)
        std::snprintf(buf, sizeof buf, "%02lldm%02llds", m, s);
    else
        std::snprintf(buf, sizeof buf, "%02lldh%02lldm%02llds", h, m, s);
    return buf;
}

void MenuHomePage::refreshLifeDisplay()
{
    LifeComponent* life = GameEntry::Life();
    if (life == nullptr)
        return;
    auto* loc = GameEntry::Localization();
    const LifeState state = life->CurLifeState();
    // Under unlimited lives the heart count and the plus button give way to the limit mark and its
    // countdown. The other states put them back, the plus button just while a life is being
    // refilled.
    if (state == LifeState::TimeLimit) {
        if (_addButton != nullptr)
            _addButton->setActive(false);
        if (_heart != nullptr)
            _heart->gameObject().setActive(false);
        if (_inLimit != nullptr)
            _inLimit->setActive(true);
        // Kept so that updatePerSecond can count down without asking for the end time again each
        // second.
        _limitEndTime = GameEntry::Items()->GetLimitEndTime(ItemType::Life);
        if (_showTime != nullptr)
            _showTime->setText(FormatLimitTime(TimeUtility::GetTotalSeconds(_limitEndTime) -
                                               TimeUtility::GetNowTotalSeconds()));
        return;
    }
    if (_heart != nullptr) {
        _heart->gameObject().setActive(true);
        _heart->setText(std::to_string(life->CurLife()));
    }
    if (_addButton != nullptr)
        _addButton->setActive(state == LifeState::Counting);
    if (_showTime != nullptr)
        _showTime->setText(state == LifeState::Full ? loc->GetString("MenuForm.Full") : life->TimeCount());
    if (_inLimit != nullptr)
        _inLimit->setActive(false);
}

void MenuHomePage::lifeUpdate(void*, platform::GameEventArgs&)
{
    refreshLifeDisplay();
}

void MenuHomePage::updatePerSecond(void*, platform::GameEventArgs&)
{
    LifeComponent* life = GameEntry::Life();
    if (life == nullptr || _showTime == nullptr)
        return;
    if (life->CurLifeState() == LifeState::Counting)
        _showTime->setText(life->TimeCount());
    else if (life->CurLifeState() == LifeState::TimeLimit) {
        const double remaining =
            TimeUtility::GetTotalSeconds(_limitEndTime) - TimeUtility::GetNowTotalSeconds();
        _showTime->setText(FormatLimitTime(remaining));
        // At zero the life component is told to update its limit. The text already reads "00m00s"
        // by then, since FormatLimitTime does not go below zero.
        if (remaining <= 0)
            life->LifeLimitUpdate();
    }
}

// ---- the gradient ----

void MenuHomePage::areaChange(void*, platform::GameEventArgs&)
{
    platform::BaseComponent* base = GameEntry::Base();
    // Top and bottom fade in separate routines, each from the colour last settled on. The ids are
    // kept so Release can stop a fade still running.
    _fades.push_back(base->StartRoutine(fadeColor(this, true, _areaBgTopColor), gameObject().id()));
    _fades.push_back(base->StartRoutine(fadeColor(this, false, _areaBgBottomColor), gameObject().id()));
}

// Static, with the page passed as a pointer, and from is a copy held by the routine, so the
// starting colour stays fixed over the frames. Halfway, at 0.25 s, the colour is the even mix of
// start and target.
platform::Routine MenuHomePage::fadeColor(MenuHomePage* self, bool top, Color from)
{
    constexpr float duration = 0.5f;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await platform::WaitFrame();
        elapsed += platform::Engine::instance().time().deltaTime;
        MapComponent* map = GameEntry::Map();
        // Asked anew each frame, so a fade follows the map if it moves on to another area
        // meanwhile.
        const Color to = top ? map->GetStayAreaTopColor() : map->GetStayAreaBottomColor();
        (top ? self->_areaBgMat.Top : self->_areaBgMat.Bottom) =
            Color::lerp(from, to, std::min(1.0f, elapsed / duration));
        self->applyGradient();
    }
    // The settled colour is stored at the end alone; a later area change starts its fade from it.
    MapComponent* map = GameEntry::Map();
    (top ? self->_areaBgTopColor : self->_areaBgBottomColor) =
        top ? map->GetStayAreaTopColor() : map->GetStayAreaBottomColor();
}

// ---- flying stars ----

GameObject* MenuHomePage::spawnStar(const GameObject& templ, float scale)
{
    // Callers have to expect null: without the star root there is nowhere to put a copy.
    if (_starAnimationRoot == nullptr)
        return nullptr;
    platform::Scene& scene = platform::Engine::instance().scene();
    GameObject& star = scene.create("FlyStar", _starAnimationRoot);
    star.setLayer(templ.layer());
    auto& rect = star.addComponent<platform::RectTransform>();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    const auto* templRect = templ.getComponent<platform::RectTransform>();
    // Takes the template's size, or 140 by 140 if it has no rect, times the scale; a scale of 1.1
    // on the fallback gives 154.
    rect.setSizeDelta((templRect != nullptr ? templRect->sizeDelta() : platform::Vec2{140, 140}) * scale);
    auto& image = star.addComponent<platform::UIImage>();
    image.setSprite("star_on");
    // The copies are decoration and must not catch taps meant for what lies under them.
    image.setRaycastTarget(false);
    star.transform().setPosition(templ.transform().position());
    star.transform().setLocalRotation(templ.transform().localRotation());
    return &star;
}

// Flies a star to the counter along a cubic Bezier curve sampled at 21 points. Both control points
// lie 200 reference pixels below the start, one under the star and one under the counter, so it
// dips before it climbs. On a screen 540 pixels wide canvasScale gives 0.5 and the control points
// sit 100 pixels down. Without a counter star it returns to where it began.
void MenuHomePage::doStarMove(GameObject& star)
{
    const Vec3 p0 = star.transform().position();
    const Vec3 t = _topStar != nullptr ? _topStar->transform().position() : p0;
    const float down = 200 * canvasScale(); // the dip before the climb
    const Vec3 c1{p0.x, p0.y - down, p0.z}, c2{t.x, p0.y - down, 0};
    std::vector<Vec3> points;
    for (int i = 0; i <= 20; ++i) {
        const float u = static_cast<float>(i) / 20, v = 1 - u;
        points.push_back(p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + t * (u * u * u));
    }
    // The callback runs a second later, so it holds the star's id and looks it up then; a star
    // destroyed in the meantime gives null. Each arrival adds one to the counter, so 12 with three
    // stars ends at 15.
    platform::ObjectRef ref{star.id()};
    tweens().path(star, std::move(points), 1.0f).onComplete([this, ref] {
        setStarText(_curShowStar + 1);
        if (GameObject* s = ref.get(platform::Engine::instance().scene()))
            platform::Engine::instance().scene().destroy(*s);
    });
}

void MenuHomePage::doUseStarMove(GameObject& star, bool isLast)
{
    const Vec3 to = _areaBox != nullptr ? _areaBox->transform().position() : star.transform().position();
    platform::ObjectRef ref{star.id()};
    tweens().move(star, to, 1.0f).onComplete([this, ref, isLast] {
        --_useStarTimes;
        // With 37 stars the step is 3: nine arrivals bring the counter down to 10 and the last one
        // writes 0. With 7 the step is 0, so the counter holds at 7 until the last arrival.
        int shown = _curShowStar - _useStarDelta;
        if (isLast || shown < 0)
            shown = 0;
        setStarText(shown);
        if (GameObject* s = ref.get(platform::Engine::instance().scene()))
            platform::Engine::instance().scene().destroy(*s);
    });
}

void MenuHomePage::sweepHighlight(float duration)
{
    if (_playBtnHightlight == nullptr)
        return;
    const Vec3 p = _playBtnHightlight->transform().localPosition();
    // A sweep still running would pull the shine away from its new starting point, so it ends
    // before the shine goes back to x = -400.
    tweens().killAll(_playBtnHightlight->id());
    _playBtnHightlight->transform().setLocalPosition({-400, p.y, p.z});
    tweens().localMoveX(*_playBtnHightlight, 400, duration);
}

void MenuHomePage::openLevelStart()
{
    MenuForm::OpenPlayGame(GameEntry::Level()->PassedLevelId());
}

// ---- the unlock sequence ----

platform::RoutineWait MenuHomePage::waitForReward(std::function<bool()> finished)
{
    // The reward screen's completion ends the wait. A screen that never came up (its load failed)
    // reports nothing: once none is open or loading for a few frames, the sequence goes on.
    auto quiet = std::make_shared<int>(0);
    // The completion flag is tested first, so a finished reward wins over the count. Three checks
    // in a row without the screen end the wait, and one sighting resets the count. The counter is
    // shared, since a value captured by copy could not be changed inside the lambda.
    return WaitUntil([finished = std::move(finished), quiet] {
        if (finished())
            return true;
        auto* ui = GameEntry::UI();
        const std::string asset = UIExtension::FormAsset(UIFormId::GetAwardForm);
        const bool showing = ui != nullptr && (ui->HasUIForm(asset) || ui->IsLoadingUIForm(asset));
        *quiet = showing ? 0 : *quiet + 1;
        if (*quiet < 3)
            return false;
        platform::logLine("menu: the reward screen did not show; going on");
        return true;
    });
}

// Plays the steps after a won level that opened a new one, as a routine that pauses at each
// co_await. It is static, and awards comes by value because the routine outlives the InitHomePage
// call that started it. Release may stop it at a pause, so whatever must be undone then is undone
// there.
platform::Routine MenuHomePage::unlockSequence(MenuHomePage* self, int star,
                                               std::vector<AwardItemData> awards)
{
    MapComponent* map = GameEntry::Map();
    // 1. The map holds still and taps go nowhere.
    map->DisableMapMove();
    self->setMask(true);

    // 2. The earned stars appear where the result put them.
    self->step("stars");
    std::vector<GameObject*> templates;
    // Each count has its own arrangement of templates: two stars use the Star2 pair, three or more
    // the Star3 set. With zero no star is spawned and the sequence goes on with the counter
    // unchanged.
    if (star == 1)
        templates = {self->_star1};
    else if (star == 2)
        templates = {self->_star2_1, self->_star2_2};
    else if (star >= 3)
        templates = {self->_star3_1, self->_star3_2, self->_star3_3};
    std::vector<platform::ObjectRef> copies;
    for (GameObject* templ : templates) {
        if (templ == nullptr)
            continue;
        if (GameObject* copy = self->spawnStar(*templ, 1.0f)) {
            // Ids rather than pointers, because the list is used again after several pauses, when
            // a star may be gone.
            copies.push_back({copy->id()});
            copy->transform().setLocalScale({0.2f, 0.2f, 1});
            tweens().scale(*copy, 1.0f, 0.25f).setEase(platform::Ease::OutBack);
        }
        playSound(SoundType::GetCoin);
        co_await WaitSeconds(0.4f);
    }

    // 3. They fly into the counter.
    self->step("fly");
    bool first = true;
    for (const platform::ObjectRef& ref : copies) {
        if (GameObject* copy = ref.get(platform::Engine::instance().scene()))
            self->doStarMove(*copy);
        if (first)
            playSound(SoundType::MenuStarFly);
        first = false;
        // Stars leave 0.3 s apart, with no gap after the last. The full second that follows equals
        // one flight, so the last star reaches the counter before the bar moves.
        if (&ref != &copies.back())
            co_await WaitSeconds(0.3f);
    }
    co_await WaitSeconds(1.0f);

    // 4. The bar fills.
    self->step("bar");
    // The tween belongs to the progress bar's object, so Release kills it along with the callback
    // that holds self.
    if (self->_curLvProgress != nullptr)
        tweens().floatTo(
            self->_progressValue, static_cast<float>(self->_curPassedLv), 0.8f,
            [self](float v) { self->setProgress(v); }, self->_curLvProgress->gameObject().id());
    co_await WaitSeconds(0.8f);
    // The tween and the wait last equally long, so the exact end value is written here rather than
    // left to which of them finishes first. The text changes now, when the bar is full to its new
    // mark.
    self->setProgress(static_cast<float>(self->_curPassedLv));
    self->setProgressText(self->_curPassedLv, self->_curTotalLv);
    co_await WaitSeconds(0.5f);

    // 5. The box.
    self->setTreasureBox(awards);

    if (self->_curPassedLv < self->_curTotalLv) {
        // 6. The area goes on: a shine over the play button, which then names the new level.
        self->step("next level");
        self->sweepHighlight(1.0f);
        if (self->_playBtn != nullptr) {
            GameObject& btn = self->_playBtn->gameObject();
            // The button punches after the 1 s shine and changes its level about 1.2 s in. The
            // routine has moved on by then, but its next step waits at least another second, so
            // the label is right before the level start opens.
            auto seq = tweens().sequence(btn.id());
            seq.appendInterval(1.0f);
            // A punch rather than a random shake: the tweens' random numbers also shake the game's
            // camera, and a menu animation must not change how a level plays.
            seq.append(tweens().punchScale(btn, {0.25f, 0.25f, 0}, 0.2f, 10, 1));
            seq.appendCallback([self] { self->refreshPlaybtn(GameEntry::Level()->PassedLevelId()); });
        }
        co_await WaitSeconds(1.0f);
    } else {
        // 7. The area is complete: its stars go into the box.
        co_await WaitSeconds(0.5f);
        self->step("spend stars");
        const int n = self->_curShowStar;
        self->_useStarTimes = 10;
        // Whole division drops the remainder; doUseStarMove makes up for it by writing 0 on the
        // last arrival.
        self->_useStarDelta = n / 10;
        // Ten copies leave 0.1 s apart, whatever the star count. They fly equally long, so the one
        // with i = 9 also lands last.
        for (int i = 0; i < 10; ++i) {
            if (self->_topStar != nullptr)
                if (GameObject* copy = self->spawnStar(*self->_topStar, 1.1f))
                    self->doUseStarMove(*copy, i == 9);
            if (i < 9)
                co_await WaitSeconds(0.1f);
        }
        // The counter is left to the arrivals (the last one writes 0), so it never shows 0 early.
        platform::RoutineWait arrived = WaitUntil([self] { return self->_useStarTimes <= 0; });
        co_await arrived;
        co_await WaitSeconds(0.5f);

        self->step("claim box");
        self->_hasClaimTreasureBox = false;
        if (self->_areaBox != nullptr) {
            self->_areaBox->SetArea(self->_areaId);
            self->_areaBox->SetTaskTreasureBox(awards);
            // The claim reports back through this flag, which the wait below polls. It is reset
            // just before, and without a box it is set at once so the wait ends immediately.
            self->_areaBox->ClaimTreasureBox([self] { self->_hasClaimTreasureBox = true; });
        } else
            self->_hasClaimTreasureBox = true;
        // Named, not a temporary of the co_await: the compiler mishandles those.
        platform::RoutineWait claimed = waitForReward([self] { return self->_hasClaimTreasureBox; });
        co_await claimed;

        self->step("area complete");
        map->PlayAnimation(GameConst::MenuAreaComplete);
        co_await WaitSeconds(2.0f);
        map->SetCurAreaState(MenuMapItemState::Complete);
        co_await WaitSeconds(1.0f);
        co_await WaitSeconds(1.0f);

        LevelComponent* level = GameEntry::Level();
        // With the last level of the game won there is no further area to open, so the map stays
        // and just the displays below are refreshed.
        if (!level->IsPassedAllLevel()) {
            self->step("unlock area");
            // Cleared before GetCurArea is asked again; the answer is then treated as the area to
            // unlock. SetMoveToArea gets its id less one, so area 3 passes 2.
            level->IsOpenCurLevel = false;
            const DRArea* next = GameEntry::Area()->GetCurArea();
            if (next != nullptr)
                map->SetMoveToArea(next->Id() - 1);
            co_await WaitSeconds(1.0f);
            map->PlayAnimation(GameConst::MenuAreaUnlock);
            playSound(SoundType::UnlockNewArea);
            co_await WaitSeconds(1.0f);
            map->SetCurAreaState(MenuMapItemState::Playing);
        }

        // The new area's progress.
        self->step("new area");
        const DRArea* area = GameEntry::Area()->GetCurArea();
        if (area != nullptr) {
            // The page now stands for the new area: with levels 11 to 20 and level 11 newest it
            // shows 0 of 10. When no level is left the bar stays full instead.
            self->_areaId = area->Id();
            self->_curPassedLv = level->PassedLevelId() - area->MinLv();
            self->_curTotalLv = area->MaxLv() - area->MinLv() + 1;
            if (level->IsPassedAllLevel())
                self->_curPassedLv = self->_curTotalLv;
            if (self->_areaName != nullptr)
                self->_areaName->setText(GameEntry::Localization()->GetString(area->AreaName()));
        }
        // Runs the bar from the old mark to the new one. setProgress sets the range from
        // _curTotalLv at each tick, so the new area's total applies from the first.
        if (self->_curLvProgress != nullptr)
            tweens().floatTo(
                self->_progressValue, static_cast<float>(self->_curPassedLv), 0.6f,
                [self](float v) { self->setProgress(v); }, self->_curLvProgress->gameObject().id());
        co_await WaitSeconds(0.6f);
        self->setProgress(static_cast<float>(self->_curPassedLv));
        self->setProgressText(self->_curPassedLv, self->_curTotalLv);
        const int areaStars = GameEntry::Area()->GetCurAreaStar();
        // With the whole game won the stars have just gone into the box, so the counter stays at 0
        // instead of showing the area's stars again.
        self->setStarText(level->IsPassedAllLevel() ? 0 : areaStars);
        if (area != nullptr)
            self->setTreasureBox(KelvoraUtility::ConvertAreaAwardToAwardData(areaStars, *area));
        self->sweepHighlight(0.5f);
        if (self->_playBtn != nullptr) {
            GameObject& btn = self->_playBtn->gameObject();
            auto seq = tweens().sequence(btn.id());
            // Swells to 1.2, dips to 0.9 and settles at 1, 0.45 s in all, well within the 1.5 s
            // pause below.
            seq.append(tweens().scale(btn, 1.2f, 0.15f));
            seq.append(tweens().scale(btn, 0.9f, 0.2f));
            seq.append(tweens().scale(btn, 1.0f, 0.1f));
        }
        self->refreshPlaybtn(level->PassedLevelId());
        co_await WaitSeconds(1.5f);
    }

    // 8. A booster this level unlocked.
    const DRSkills* prop = GameEntry::Skill() != nullptr ? GameEntry::Skill()->CheckUnlockProp() : nullptr;
    // Needs both a newly unlocked booster and the popup to show it; if either is missing, a
    // one-second pause takes the place of the popup and its reward.
    if (prop != nullptr && self->_unlockPropAni != nullptr) {
        self->step("new booster");
        self->_unlockPropAni->gameObject().setActive(true);
        for (platform::UIImage* icon : self->_unlockPropIcon)
            if (icon != nullptr)
                icon->setSprite(SpriteAtlasComponent::ItemTypeName(prop->ItemId()));
        self->_unlockPropAni->play("menu_unlockprop");
        co_await WaitSeconds(2.5f);
        self->_unlockPropAni->gameObject().setActive(false);
        // The reward screen finishes before the level-start screen opens over it.
        auto rewarded = std::make_shared<bool>(false);
        // The flag is shared with the callback, so it stays valid even if the routine is stopped
        // before the reward screen reports. Without an award component it is set at once.
        if (AwardComponent* award = GameEntry::Award())
            award->GetAward(
                {AwardItemData(prop->UnlockRewardId(), prop->UnlockRewardNum())},
                [rewarded] { *rewarded = true; }, TreasureBoxType::None,
                GameEntry::Localization()->GetString("GetAwardForm.NewBoosterRewards"));
        else
            *rewarded = true;
        platform::RoutineWait shown = waitForReward([rewarded] { return *rewarded; });
        co_await shown;
        co_await WaitSeconds(1.0f);
    } else
        co_await WaitSeconds(1.0f);

    // 9. Back to the player.
    self->step("level start");
    // The mask, the flag, the routine id and the map are released before the level start opens.
    // With the flag and id cleared, a Release that follows does not stop this routine or enable
    // the map a second time.
    self->setMask(false);
    self->_inUnlockSequence = false;
    self->_sequence = 0;
    map->EnableMapMove();
    self->openLevelStart();
}

// ---- buttons ----

void MenuHomePage::OpenPurchaseLife()
{
    if (UIExtension::HasFormAsset(UIFormId::PurchaseLifeForm))
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PurchaseLifeForm);
}

void MenuHomePage::OpenCurLevel()
{
    // OpenPlayGame would bring the level start up over the running sequence, which opens it itself
    // at the end.
    if (_inUnlockSequence)
        return;
    MenuForm::OpenPlayGame(GameEntry::Level()->PassedLevelId());
}

void MenuHomePage::OpenSettingForm()
{
    if (UIExtension::HasFormAsset(UIFormId::SettingForm))
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::SettingForm);
}

void MenuHomePage::OpenAreaForm()
{
    if (UIExtension::HasFormAsset(UIFormId::AreaForm))
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::AreaForm);
}

void MenuHomePage::ChangeCurLevel()
{
    int lv = 0;
    // Text that is not a whole number changes nothing and just logs; otherwise the new level data
    // is saved at once and the field itself shows the confirmation.
    if (_lvInput == nullptr || !parseInt(_lvInput->text(), lv)) {
        platform::logLine("Input Error.");
        return;
    }
    GameEntry::UserData()->SetDebugAllLevelData(lv);
    GameEntry::UserData()->SaveUserData();
    _lvInput->setText("Change Success!!");
}

void MenuHomePage::ChangeCoins()
{
    int coins = 0;
    if (_coinsInput == nullptr || !parseInt(_coinsInput->text(), coins)) {
        platform::logLine("Input Error.");
        return;
    }
    // Coins go through the same award path as real rewards, with no completion callback and an
    // empty title.
    if (AwardComponent* award = GameEntry::Award())
        award->GetAward({AwardItemData(static_cast<int>(ItemType::GoldCoins), coins)}, nullptr,
                        TreasureBoxType::None, "");
    _coinsInput->setText("Change Success!!");
}

void MenuHomePage::CloseDebug()
{
    // Hidden until the next InitHomePage, which shows the panel again if the template's openDebug
    // is set.
    if (_debugGo != nullptr)
        _debugGo->setActive(false);
}
