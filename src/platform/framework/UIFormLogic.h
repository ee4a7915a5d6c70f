#pragma once
// The logic of a UI form: a component on the root of the form's template (listed there by its
// registered type name). The form manager calls, per instance, OnInit once, then for each opening
// OnOpen, OnUpdate each frame, OnPause/OnResume and OnCover/OnReveal as forms come and go above it,
// OnRefocus, OnDepthChanged, and OnClose and OnRecycle when it closes. The base steps show the
// object while open and record the depths.
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEvents.h"

#include <string>

namespace platform {

class UIComponent;
class UIGroup;

class UIFormLogic : public Component, public IUIActionReceiver
{
public:
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    UIGroup* Group() const { return group_; }
    int DepthInUIGroup() const { return depthInGroup_; }
    int UIGroupDepth() const { return groupDepth_; }
    bool PauseCoveredUIForm() const { return pauseCovered_; }
    // Open and not closed since.
    bool Available() const { return available_; }
    bool Visible() const { return available_ && gameObject().activeSelf(); }
    void SetVisible(bool on);
    const std::string& Name() const { return gameObject().name(); }
    Transform& CachedTransform() const { return gameObject().transform(); }

    virtual void OnInit(void* userData);
    virtual void OnOpen(void* userData);
    virtual void OnClose(bool isShutdown, void* userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover();
    virtual void OnReveal();
    virtual void OnRefocus(void* userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);
    virtual void OnRecycle();

    // Layout buttons' named actions reach the form here; the base takes none.
    bool OnUIAction(const std::string& action, const std::string& argument, GameObject& sender) override;

    void onDestroy() override;

private:
    friend class UIComponent;
    UIComponent* manager_ = nullptr;
    int serialId_ = 0;
    std::string assetName_;
    UIGroup* group_ = nullptr;
    int depthInGroup_ = 0;
    int groupDepth_ = 0;
    bool pauseCovered_ = false;
    bool available_ = false;
    bool initialized_ = false;
};

} // namespace platform
