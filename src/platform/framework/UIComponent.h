#pragma once
// The UI-form manager (module `UI`): forms in UI groups with depths.
//
// OpenUIForm returns a serial id at once; the form's template loads through the template source (a
// later frame) unless a closed instance of the same asset is parked, which is taken instead. Either
// way the form opens on a later frame (it counts as loading until then) and
// OpenUIFormSuccessEventArgs is raised (OpenUIFormFailureEventArgs with the reason when the template
// cannot be loaded or built, or has no form logic). Each group keeps its forms newest first; after
// every change the group refreshes: depths (newest = count .. oldest = 1) go to OnDepthChanged, forms
// beneath one that pauses covered forms are paused, and every form but the newest is covered.
// Forms are built under their group's root, a canvas sorting at depth x 10000 below the one screen
// canvas "UI Form Instances" (reference 1080 x 1920, matching the width).
// Misuse (an unknown group, closing an unknown serial id) throws GameFrameworkException.
#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/InstancePool.h"
#include "platform/framework/TemplateLoader.h"
#include "platform/framework/UIFormLogic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Template;
class TemplateSource;
class GameEventArgs;

class UIGroup
{
public:
    const std::string& Name() const { return name_; }
    int Depth() const { return depth_; }
    void SetDepth(int depth);
    // A paused group pauses (and covers) every form in it.
    bool Pause() const { return pause_; }
    void SetPause(bool pause);
    int UIFormCount() const { return static_cast<int>(forms_.size()); }
    // The newest form, or nullptr.
    UIFormLogic* CurrentUIForm() const { return forms_.empty() ? nullptr : forms_.front().form; }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    std::vector<UIFormLogic*> GetUIForms(const std::string& assetName) const;
    // Newest first.
    std::vector<UIFormLogic*> GetAllUIForms() const;
    // Appends them to `results` (no allocation once it has room).
    void GetAllUIForms(std::vector<UIFormLogic*>& results) const;
    bool IsPaused(const UIFormLogic& form) const;
    bool IsCovered(const UIFormLogic& form) const;
    GameObject& Root() const { return *root_; }

private:
    friend class UIComponent;
    struct FormInfo
    {
        UIFormLogic* form;
        bool paused = true;
        bool covered = true;
    };
    void Refresh();
    void orderSiblings();
    // The form's entry; nullptr once it has left the group (a form's own step may close it).
    FormInfo* infoOf(const UIFormLogic& form);
    std::string name_;
    int depth_ = 0;
    bool pause_ = false;
    GameObject* root_ = nullptr;
    std::vector<FormInfo> forms_; // newest first
};

class UIComponent : public FrameworkComponent
{
public:
    static constexpr int kGroupDepthFactor = 10000;

    UIComponent();
    ~UIComponent() override;

    // ---- groups ----
    // False (and nothing changes) when the name is taken.
    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    int UIGroupCount() const { return static_cast<int>(groups_.size()); }

    // ---- forms ----
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, void* userData = nullptr);
    // A loading form is dropped (its load is ignored when it arrives); an open one runs OnClose and
    // OnRecycle, raises CloseUIFormCompleteEventArgs and is parked for reuse.
    void CloseUIForm(int serialId, void* userData = nullptr);
    void CloseUIForm(UIFormLogic& form, void* userData = nullptr);
    void CloseAllLoadedUIForms(void* userData = nullptr);
    void CloseAllLoadingUIForms();
    // Moves the form to the top of its group.
    void RefocusUIForm(UIFormLogic& form, void* userData = nullptr);

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    // Open forms only; keep the serial id across frames, not the pointer.
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    std::vector<UIFormLogic*> GetUIForms(const std::string& assetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    // Fills `results` (cleared first), for callers that look every frame.
    void GetAllLoadedUIForms(std::vector<UIFormLogic*>& results) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsLoadingUIForm(int serialId) const { return loading_.count(serialId) != 0; }
    bool IsLoadingUIForm(const std::string& assetName) const;
    bool IsValidUIForm(const UIFormLogic* form) const;

    // Pool of closed instances.
    float InstanceAutoReleaseInterval() const { return pool_.AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float s) { pool_.SetAutoReleaseInterval(s); }
    int InstanceCapacity() const { return pool_.Capacity(); }
    void SetInstanceCapacity(int c) { pool_.SetCapacity(c); }
    float InstanceExpireTime() const { return pool_.ExpireTime(); }
    void SetInstanceExpireTime(float s) { pool_.SetExpireTime(s); }
    int InstanceCount() const { return pool_.Count(); }

    // ---- frame and wiring ----
    // Screen size and pointer input to the UI toolkit, then OnUpdate of every open form, newest
    // first in each group, then pool releases.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown() override;
    void SetTemplateSource(std::shared_ptr<TemplateSource> source) { loader_.SetSource(std::move(source)); }
    using EventSink = std::function<void(void* sender, GameEventArgs* e)>;
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }
    // The screen canvas holding the group roots (created on first use).
    GameObject& InstanceRoot();

    void awake() override;
    void onDestroy() override;

private:
    friend class UIFormLogic;
    struct Loading
    {
        std::string assetName;
        UIGroup* group;
        bool pauseCovered;
        void* userData;
        double startTime;
        ObjectRef pooled; // a parked instance set aside for this opening
    };
    void openPooled();
    void dropLoading(int serialId, const Loading& l);
    void onTemplateLoaded(int serialId, std::shared_ptr<const Template> tpl, const std::string& error);
    void openInstance(int serialId, const std::string& assetName, UIGroup& group, GameObject& instance,
                      bool pauseCovered, double duration, void* userData);
    void closeInternal(UIFormLogic& form, bool isShutdown, void* userData);
    void failOpen(int serialId, const Loading& info, const std::string& error);
    void park(GameObject& go);
    void releaseUnused(bool all);
    void logicDestroyed(UIFormLogic* form);

    std::vector<std::unique_ptr<UIGroup>> groups_;
    std::map<int, Loading> loading_;
    std::vector<int> pooledOpens_; // serial ids waiting for the next pass
    InstancePool pool_;
    std::vector<UIFormLogic*> scratch_;
    int serial_ = 0;
    double realTime_ = 0;
    ObjectRef instanceRoot_;
    EventSink sink_;
    TemplateLoader loader_; // last: its answers stop before the rest goes
};

} // namespace platform
