/*
 * Keeps UI forms in depth-sorted groups and carries each one from an open request to a parked
 * instance. An opening waits in loading_ under its serial id until the template loader answers or
 * the next Update takes a parked instance; both paths meet in openInstance, which puts the form at
 * the front of its group's list. UIGroup::Refresh then derives depth, pause and cover from the
 * list order and the pause flags. closeInternal takes the form out again and parks its object in
 * pool_. Form callbacks may themselves open or close forms, so entries are looked up again after
 * calling them.
 */
#include "platform/framework/UIComponent.h"

#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ManagerEvents.h"
#include "platform/framework/Template.h"
#include "platform/framework/TemplateSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace platform {

// ---- UIGroup ----

void UIGroup::SetDepth(int depth)
{
    // An unchanged depth stops here, so the forms get no needless round of OnDepthChanged.
    if (depth_ == depth)
        return;
    depth_ = depth;
    // Depth 3 gives sorting order 30000, which leaves 30001 to 39999 free below the group at depth
    // 4.
    if (auto* c = root_->getComponent<Canvas>())
        c->setSortingOrder(UIComponent::kGroupDepthFactor * depth);
    Refresh();
}

// Stores the flag and lets Refresh start its walk from it. Unpausing therefore resumes forms from
// the newest down to the first one that pauses what it covers, not the whole group.
void UIGroup::SetPause(bool pause)
{
    if (pause_ == pause)
        return;
    pause_ = pause;
    Refresh();
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const
{
    for (auto& f : forms_)
        if (f.form->SerialId() == serialId)
            return f.form;
    return nullptr;
}

// Several instances of one asset may be open at once; the newest is returned because the list is
// searched from the front.
UIFormLogic* UIGroup::GetUIForm(const std::string& assetName) const
{
    for (auto& f : forms_)
        if (f.form->UIFormAssetName() == assetName)
            return f.form;
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(const std::string& assetName) const
{
    std::vector<UIFormLogic*> out;
    for (auto& f : forms_)
        if (f.form->UIFormAssetName() == assetName)
            out.push_back(f.form);
    return out;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const
{
    std::vector<UIFormLogic*> out;
    GetAllUIForms(out);
    return out;
}

// Does not clear results, so UIComponent can gather the forms of several groups into one vector.
void UIGroup::GetAllUIForms(std::vector<UIFormLogic*>& results) const
{
    for (auto& f : forms_)
        results.push_back(f.form);
}

// A form outside this group gives false, the same answer as a running form inside it.
bool UIGroup::IsPaused(const UIFormLogic& form) const
{
    for (auto& f : forms_)
        if (f.form == &form)
            return f.paused;
    return false;
}

bool UIGroup::IsCovered(const UIFormLogic& form) const
{
    for (auto& f : forms_)
        if (f.form == &form)
            return f.covered;
    return false;
}

// The pointer leads into forms_, so an insert or erase can leave it dangling. Look the entry up
// again after any call that may run form code.
UIGroup::FormInfo* UIGroup::infoOf(const UIFormLogic& form)
{
    for (auto& f : forms_)
        if (f.form == &form)
            return &f;
    return nullptr;
}

// Walks from newest to oldest and calls a form only where its stored flag differs from the new
// state. With A, B, C newest first and B pausing what it covers: A gets depth 3 and runs
// uncovered, B gets depth 2 and runs covered, C gets depth 1 and is both covered and paused.
void UIGroup::Refresh()
{
    bool pause = pause_;
    bool cover = false;
    int depth = UIFormCount();
    // Walk a copy: the steps may open or close forms; those changes refresh again on their own.
    std::vector<UIFormLogic*> order = GetAllUIForms();
    for (UIFormLogic* form : order) {
        // A form closed by an earlier step of this walk is passed over and uses up no depth
        // number.
        if (infoOf(*form) == nullptr)
            continue;
        form->OnDepthChanged(depth_, depth--);
        FormInfo* info = infoOf(*form);
        if (info == nullptr)
            continue;
        // Going down, a form is covered first and then paused; coming back, it is resumed first
        // and then revealed. Flags are set before the callback, so a refresh started inside it
        // does not repeat the same call.
        if (pause) {
            if (!info->covered) {
                info->covered = true;
                form->OnCover();
            }
            if ((info = infoOf(*form)) && !info->paused) {
                info->paused = true;
                form->OnPause();
            }
        } else {
            if (info->paused) {
                info->paused = false;
                form->OnResume();
            }
            // The pausing form has already taken the running branch, so the flag takes effect from
            // the next older form on.
            if (form->PauseCoveredUIForm())
                pause = true;
            if (!(info = infoOf(*form)))
                continue;
            if (cover) {
                if (!info->covered) {
                    info->covered = true;
                    form->OnCover();
                }
            } else {
                if (info->covered) {
                    info->covered = false;
                    form->OnReveal();
                }
                cover = true;
            }
        }
    }
    orderSiblings();
}

// Compares the children with the wanted order and passes over children that are not forms.
// Children A, x, B match the wanted A, B; children B, A fail at once, since B is wanted but not
// first.
void UIGroup::orderSiblings()
{
    // Draw order follows depth for forms without canvases of their own: oldest first, newest last.
    std::vector<GameObject*> want;
    // A form whose object was moved under another parent is left where it is.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (it->form->gameObject().parent() == root_)
            want.push_back(&it->form->gameObject());
    std::size_t k = 0;
    bool ordered = true;
    for (GameObject* ch : root_->children())
        if (k < want.size() && ch == want[k])
            ++k;
        else if (std::find(want.begin(), want.end(), ch) != want.end()) {
            ordered = false;
            break;
        }
    // Most refreshes do not alter the order, and stopping here spares the objects from being
    // detached and attached again.
    if (ordered && k == want.size())
        return;
    // Relies on setParent adding a child at the end of the list, so the last one attached, the
    // newest form, is drawn on top.
    for (GameObject* go : want) {
        go->setParent(nullptr, false);
        go->setParent(root_, false);
    }
}

// ---- UIComponent ----

UIComponent::UIComponent() = default;

UIComponent::~UIComponent()
{
    // The registered callback captures this, so it has to go even if onDestroy has not run.
    FrameworkLoop::Remove(this);
}

void UIComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderUI,
                             [this](float elapse, float realElapse) { Update(elapse, realElapse); });
    // Update makes the same check, so without an engine the component still runs its forms, just
    // with no screen size, renderer or text input.
    if (Engine::exists()) {
        UISystem::get().setScreenSize(Engine::instance().backend().screenSize());
        UISystem::get().attachRenderer(Engine::instance().render());
        // Captures nothing and looks the engine up on each call, so the host may be called after
        // the engine is gone.
        UISystem::get().setTextInputHost([](bool on, Rect area) {
            if (!Engine::exists())
                return;
            if (on)
                Engine::instance().backend().startTextInput(area);
            else
                Engine::instance().backend().stopTextInput();
        });
    }
}

// Tears down without calling OnClose or OnRecycle on forms still open; Shutdown is the path that
// runs those.
void UIComponent::onDestroy()
{
    FrameworkLoop::Remove(this);
    UISystem::get().detachRenderer();
    // Focus is dropped while the host is still set, so a stop request that results from it can
    // reach the backend.
    UISystem::get().focusTextInput(nullptr);
    UISystem::get().setTextInputHost(nullptr);
    if (GameObject* root = instanceRoot_.get(gameObject().scene()))
        gameObject().scene().destroy(*root);
    // The entries point at form logic under the root destroyed above, so they must not stay
    // behind.
    for (auto& g : groups_)
        g->forms_.clear();
    pool_.RemoveAll();
    FrameworkComponent::onDestroy();
}

// The root is held as an ObjectRef and looked up on each call; when the lookup finds nothing, a
// new root is built.
GameObject& UIComponent::InstanceRoot()
{
    Scene& scene = gameObject().scene();
    if (GameObject* root = instanceRoot_.get(scene))
        return *root;
    // A top-level object: UI world space is screen space.
    GameObject& root = scene.create("UI Form Instances");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    instanceRoot_ = ObjectRef::of(&root);
    return root;
}

bool UIComponent::AddUIGroup(const std::string& name, int depth)
{
    // An empty name is refused in the same way as a taken one.
    if (name.empty() || HasUIGroup(name))
        return false;
    auto g = std::make_unique<UIGroup>();
    g->name_ = name;
    g->depth_ = depth;
    GameObject& root = gameObject().scene().create("UI Group - " + name, &InstanceRoot());
    root.addComponent<RectTransform>().stretchToParent();
    CanvasDef def;
    // This canvas is nested in the screen canvas, so it must ask to be sorted by its own order.
    // SetDepth later changes that same order.
    def.overrideSorting = true;
    def.sortingOrder = kGroupDepthFactor * depth;
    root.addComponent<Canvas>(def);
    g->root_ = &root;
    // Groups are held by unique_ptr, so their addresses stay fixed while the vector grows. Loading
    // entries and open forms keep raw pointers to them.
    groups_.push_back(std::move(g));
    return true;
}

UIGroup* UIComponent::GetUIGroup(const std::string& name) const
{
    for (auto& g : groups_)
        if (g->name_ == name)
            return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const
{
    std::vector<UIGroup*> out;
    for (auto& g : groups_)
        out.push_back(g.get());
    return out;
}

// Ids come from one counter shared by the groups, so the first match is the form. An opening still
// in loading_ is not found here.
UIFormLogic* UIComponent::GetUIForm(int serialId) const
{
    for (auto& g : groups_)
        if (auto* f = g->GetUIForm(serialId))
            return f;
    return nullptr;
}

// Groups are searched in the order they were added, whatever their depth, and the newest match in
// the first group that has one is returned.
UIFormLogic* UIComponent::GetUIForm(const std::string& assetName) const
{
    for (auto& g : groups_)
        if (auto* f = g->GetUIForm(assetName))
            return f;
    return nullptr;
}

std::vector<UIFormLogic*> UIComponent::GetUIForms(const std::string& assetName) const
{
    std::vector<UIFormLogic*> out;
    for (auto& g : groups_)
        for (auto* f : g->GetUIForms(assetName))
            out.push_back(f);
    return out;
}

std::vector<UIFormLogic*> UIComponent::GetAllLoadedUIForms() const
{
    std::vector<UIFormLogic*> out;
    GetAllLoadedUIForms(out);
    return out;
}

void UIComponent::GetAllLoadedUIForms(std::vector<UIFormLogic*>& results) const
{
    results.clear();
    for (auto& g : groups_)
        g->GetAllUIForms(results);
}

// The map is sorted by id, so the ids come out in the order the openings were requested.
std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const
{
    std::vector<int> out;
    for (auto& [id, l] : loading_)
        out.push_back(id);
    return out;
}

bool UIComponent::IsLoadingUIForm(const std::string& assetName) const
{
    for (auto& [id, l] : loading_)
        if (l.assetName == assetName)
            return true;
    return false;
}

// Reads the form before looking it up, so the pointer must still lead to a live object. A parked
// form is one and fails on available_.
bool UIComponent::IsValidUIForm(const UIFormLogic* form) const
{
    return form != nullptr && form->available_ && GetUIForm(form->SerialId()) == form;
}

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, void* userData)
{
    if (uiFormAssetName.empty())
        throw GameFrameworkException("UI form asset name is invalid.");
    UIGroup* group = GetUIGroup(uiGroupName);
    if (group == nullptr)
        throw GameFrameworkException("UI group '" + uiGroupName + "' is not exist.");
    // The first id is 1, so 0 can stand for no form. An id is used up even when the opening fails
    // later.
    int serialId = ++serial_;
    // A parked instance of the same asset is set aside and opened on the next pass.
    if (ObjectRef parked = pool_.TakeParked(gameObject().scene(), uiFormAssetName, realTime_)) {
        loading_.emplace(serialId,
                         Loading{uiFormAssetName, group, pauseCoveredUIForm, userData, realTime_, parked});
        // Waiting for the next Update means the caller holds the id before any of the form's steps
        // run. The priority plays no part on this path.
        pooledOpens_.push_back(serialId);
        return serialId;
    }
    // The answer must not arrive inside Load: the id enters loading_ just below, and
    // onTemplateLoaded ignores ids it cannot find there.
    loader_.Load(serialId, uiFormAssetName, priority,
                 [this, serialId](std::shared_ptr<const Template> tpl, const std::string& error) {
                     onTemplateLoaded(serialId, std::move(tpl), error);
                 });
    loading_.emplace(serialId, Loading{uiFormAssetName, group, pauseCoveredUIForm, userData, realTime_, {}});
    return serialId;
}

void UIComponent::openPooled()
{
    if (pooledOpens_.empty())
        return;
    // Taking the batch out first lets a form's OnOpen request another parked form; that id lands
    // in the emptied list and waits for the next pass.
    auto batch = std::move(pooledOpens_);
    pooledOpens_.clear();
    Scene& scene = gameObject().scene();
    for (int serialId : batch) {
        auto it = loading_.find(serialId);
        if (it == loading_.end())
            continue; // closed while waiting
        // The entry leaves loading_ before the form's steps run, so a CloseUIForm from inside
        // OnOpen reaches the open form and not the loading branch.
        Loading info = std::move(it->second);
        loading_.erase(it);
        GameObject* go = info.pooled.get(scene);
        if (go == nullptr) {
            failOpen(serialId, info, "the pooled instance of '" + info.assetName + "' is gone");
            continue;
        }
        openInstance(serialId, info.assetName, *info.group, *go, info.pauseCovered,
                     realTime_ - info.startTime, info.userData);
    }
}

void UIComponent::dropLoading(int serialId, const Loading& l)
{
    // An opening holds either a reserved instance or a running load, and whichever it is gets
    // released. The caller removes the entry from loading_.
    if (l.pooled)
        pool_.Unreserve(l.pooled.id);
    else
        loader_.Drop(serialId);
}

void UIComponent::onTemplateLoaded(int serialId, std::shared_ptr<const Template> tpl,
                                   const std::string& error)
{
    auto it = loading_.find(serialId);
    if (it == loading_.end())
        return;
    Loading info = std::move(it->second);
    loading_.erase(it);
    if (!tpl) {
        failOpen(serialId, info, error.empty() ? "cannot load '" + info.assetName + "'" : error);
        return;
    }
    std::string buildError;
    // Building under the group's root means openInstance has no need to move a fresh instance.
    GameObject* go = tpl->Instantiate(gameObject().scene(), &info.group->Root(), buildError);
    if (go == nullptr) {
        failOpen(serialId, info, buildError);
        return;
    }
    if (go->getComponent<UIFormLogic>() == nullptr) {
        // The object is not in the pool yet, so nothing else would clean it up.
        gameObject().scene().destroy(*go);
        failOpen(serialId, info, info.assetName + ": the template's root has no form logic");
        return;
    }
    // Added before opening, because a form that closes itself in OnOpen is parked by its object id
    // straight away.
    pool_.Add(ObjectRef::of(go), info.assetName, realTime_);
    openInstance(serialId, info.assetName, *info.group, *go, info.pauseCovered, realTime_ - info.startTime,
                 info.userData);
}

// Called after the entry has left loading_, so listeners already see the id as no longer loading.
// Here info is the caller's own copy and stays valid whatever a listener opens or closes.
void UIComponent::failOpen(int serialId, const Loading& info, const std::string& error)
{
    logf("ui: cannot open form %d ('%s' in group '%s'): %s", serialId, info.assetName.c_str(),
         info.group->Name().c_str(), error.c_str());
    fireManagerEvent(sink_, this,
                     makeOpenUIFormFailure(serialId, info.assetName, info.group->Name(), info.pauseCovered,
                                           error, info.userData));
}

void UIComponent::openInstance(int serialId, const std::string& assetName, UIGroup& group,
                               GameObject& instance, bool pauseCovered, double duration, void* userData)
{
    UIFormLogic* form = instance.getComponent<UIFormLogic>();
    // Parking leaves an instance under the group it was last open in, so opening it in another
    // group moves it.
    if (instance.parent() != &group.Root())
        instance.setParent(&group.Root(), false);
    // Set before OnInit and OnOpen, which may read them. A reused instance still carries the
    // values of its last opening until this point.
    form->manager_ = this;
    form->serialId_ = serialId;
    form->assetName_ = assetName;
    form->group_ = &group;
    form->pauseCovered_ = pauseCovered;
    // Runs once per instance, not per opening: the flag survives parking, so a reused form goes
    // straight to OnOpen.
    if (!form->initialized_) {
        form->initialized_ = true;
        form->OnInit(userData);
    }
    // A new entry starts as paused and covered. The Refresh below therefore sends the top form
    // OnResume and then OnReveal, right after its OnOpen.
    group.forms_.insert(group.forms_.begin(), UIGroup::FormInfo{form});
    form->available_ = true;
    form->OnOpen(userData);
    if (!IsValidUIForm(form))
        return; // closed by its own OnOpen
    group.Refresh();
    // A callback during Refresh may have closed the form, and then no success event is raised.
    if (!IsValidUIForm(form))
        return;
    fireManagerEvent(sink_, this,
                     makeOpenUIFormSuccess(serialId, form, assetName, group.Name(),
                                           static_cast<float>(duration), userData));
}

void UIComponent::CloseUIForm(int serialId, void* userData)
{
    // An opening that is still waiting ends silently: no event is raised and userData goes unused.
    auto l = loading_.find(serialId);
    if (l != loading_.end()) {
        dropLoading(serialId, l->second);
        loading_.erase(l);
        return;
    }
    UIFormLogic* form = GetUIForm(serialId);
    if (form == nullptr)
        throw GameFrameworkException("Can not find UI form '" + std::to_string(serialId) + "'.");
    closeInternal(*form, false, userData);
}

void UIComponent::CloseUIForm(UIFormLogic& form, void* userData)
{
    // Going through the id means a form that is already closed throws like an unknown id.
    CloseUIForm(form.SerialId(), userData);
}

// Runs OnCover, OnPause, OnClose, the group refresh, the event and OnRecycle in that order, then
// parks the object. If a callback closes the same form, that inner call does the whole job and the
// missing entry stops this one.
void UIComponent::closeInternal(UIFormLogic& form, bool isShutdown, void* userData)
{
    UIGroup* group = form.group_;
    UIGroup::FormInfo* info = group->infoOf(form);
    if (info == nullptr)
        return;
    if (!info->covered) {
        info->covered = true;
        form.OnCover();
    }
    if ((info = group->infoOf(form)) == nullptr)
        return;
    if (!info->paused) {
        info->paused = true;
        form.OnPause();
    }
    if ((info = group->infoOf(form)) == nullptr)
        return;
    // The pointer difference is the entry's index: for the third entry, info minus data() is 2.
    group->forms_.erase(group->forms_.begin() + (info - group->forms_.data()));
    // Copied now, so the event reports this opening whatever the callbacks below do to the form.
    int serialId = form.serialId_;
    std::string assetName = form.assetName_;
    form.available_ = false;
    form.OnClose(isShutdown, userData);
    // Forms beneath the closed one are resumed or revealed here, after its OnClose has finished.
    group->Refresh();
    if (!isShutdown)
        fireManagerEvent(sink_, this, makeCloseUIFormComplete(serialId, assetName, group->Name(), userData));
    form.OnRecycle();
    // Parking comes last, so an opening requested from OnClose, the event or OnRecycle cannot be
    // given this instance while it is still closing.
    park(form.gameObject());
}

void UIComponent::park(GameObject& go)
{
    go.setActive(false);
    pool_.Park(go.id(), realTime_);
}

void UIComponent::CloseAllLoadedUIForms(void* userData)
{
    // Works on a snapshot and checks each form again, since closing one may close others. Openings
    // still waiting are left alone.
    for (UIFormLogic* f : GetAllLoadedUIForms())
        if (IsValidUIForm(f))
            closeInternal(*f, false, userData);
}

void UIComponent::CloseAllLoadingUIForms()
{
    // Dropping does not change loading_, so the walk stays valid. Ids left in pooledOpens_ are
    // skipped by openPooled once their entries are gone.
    for (auto& [id, l] : loading_)
        dropLoading(id, l);
    loading_.clear();
}

void UIComponent::RefocusUIForm(UIFormLogic& form, void* userData)
{
    if (!IsValidUIForm(&form))
        throw GameFrameworkException("Can not refocus UI form '" + std::to_string(form.SerialId()) + "'.");
    UIGroup* group = form.group_;
    UIGroup::FormInfo* found = group->infoOf(form);
    // The copy keeps the paused and covered flags, so Refresh reports real changes only.
    // Refocusing C in A, B, C gives C, A, B; a form already on top still gets OnRefocus.
    UIGroup::FormInfo info = *found;
    group->forms_.erase(group->forms_.begin() + (found - group->forms_.data()));
    group->forms_.insert(group->forms_.begin(), info);
    group->Refresh();
    if (IsValidUIForm(&form))
        form.OnRefocus(userData);
}

// Input is handled before waiting forms open, so a form opened in this pass misses this frame's
// input but does get its first OnUpdate.
void UIComponent::Update(float elapseSeconds, float realElapseSeconds)
{
    realTime_ += realElapseSeconds;
    if (Engine::exists()) {
        Engine& engine = Engine::instance();
        UISystem::get().setScreenSize(engine.backend().screenSize());
        UISystem::get().processInput(engine.input());
    }
    openPooled();
    for (auto& g : groups_) {
        // The reused member spares an allocation each frame, so Update must not be called again
        // from inside an OnUpdate. The check below skips forms closed by an earlier one.
        scratch_.clear();
        for (auto& f : g->forms_)
            scratch_.push_back(f.form);
        for (UIFormLogic* f : scratch_)
            if (IsValidUIForm(f))
                f->OnUpdate(elapseSeconds, realElapseSeconds);
    }
    if (pool_.ReleaseDue(realElapseSeconds))
        releaseUnused(false);
}

void UIComponent::releaseUnused(bool all)
{
    // Cuts the form's link to this component, so a released form has no way back to
    // logicDestroyed, which would change pool_ during the pool's own pass.
    pool_.ReleaseUnused(gameObject().scene(), realTime_, all, [](GameObject& go) {
        if (auto* f = go.getComponent<UIFormLogic>())
            f->manager_ = nullptr;
    });
}

void UIComponent::logicDestroyed(UIFormLogic* form)
{
    // Destroyed from outside (its scene going away): forget it without calling anything.
    for (auto& g : groups_)
        g->forms_.erase(std::remove_if(g->forms_.begin(), g->forms_.end(),
                                       [&](const UIGroup::FormInfo& f) { return f.form == form; }),
                        g->forms_.end());
    // Parked forms are in no group but still have a pool entry, so this step is needed for them as
    // well.
    pool_.Remove(form->gameObject().id());
}

// Waiting openings are dropped first, which gives their reserved instances back. Closing then
// parks the open forms, so the last step finds them unused too.
void UIComponent::Shutdown()
{
    CloseAllLoadingUIForms();
    for (UIFormLogic* f : GetAllLoadedUIForms())
        if (IsValidUIForm(f))
            closeInternal(*f, true, nullptr);
    releaseUnused(true);
}

} // namespace platform
