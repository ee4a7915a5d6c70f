#pragma once
// The events the framework raises (load results, entity and form results). Each is a pooled record
// with a per-class EventId; Create takes one from the reference pool and the bus returns it after
// delivery. UserData is whatever the caller passed with its request (often the requester itself);
// the framework never dereferences it.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventBus.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The id of a framework event class: the 32-bit FNV-1a hash of its qualified name.
constexpr int FrameworkEventIdOf(std::string_view name)
{
    // Unsigned arithmetic makes each multiplication wrap modulo 2^32, where a signed int would
    // overflow. For "a" the loop runs once: 2166136261 XOR 97 is 2166136228, and the product wraps
    // to 3826002220.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes of 0x80 and above in the range 128 to 255. Where char is signed
        // they would otherwise extend to negative numbers and flip the upper 24 bits, giving a
        // different id on another platform.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // Hashes above 2147483647 come out negative (3826002220 becomes -468965076), so a negative id
    // is valid and can't be used to mean "no event".
    return static_cast<int>(h);
}

// Also opens the public section that the members after it rely on. EventId is a compile-time
// constant, so it can label a switch case. It is built from the class name, so renaming a class
// changes its id, and the fixed "platform::" prefix suits only classes directly in that namespace.
#define PLATFORM_FRAMEWORK_EVENT(Name)                                                                       \
public:                                                                                                      \
    static constexpr int EventId = FrameworkEventIdOf("platform::" #Name);                                   \
    int Id() const override                                                                                  \
    {                                                                                                        \
        return EventId;                                                                                      \
    }

// Raises a framework event on the event module (deferred); releases it when there is no event module.
void FireFrameworkEvent(void* sender, GameEventArgs* e);

class LoadConfigSuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadConfigSuccessEventArgs)
    static LoadConfigSuccessEventArgs* Create(std::string configAssetName, float duration, void* userData);
    // Records are reused, so a field added to any class here has to be reset in its Clear too, or
    // a later event could carry an earlier one's value.
    void Clear() override;
    std::string ConfigAssetName;
    float Duration = 0;
    // The type is lost in void*, so a receiver has to cast back to the same pointer type that was
    // passed in. A requester that passed `this` can recognise its own result by comparing
    // addresses, with no dereference.
    void* UserData = nullptr;
};

// Carries an error text where the success record has a duration; the other failure classes here
// follow the same split.
class LoadConfigFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadConfigFailureEventArgs)
    static LoadConfigFailureEventArgs* Create(std::string configAssetName, std::string errorMessage,
                                              void* userData);
    void Clear() override;
    std::string ConfigAssetName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

class LoadDataTableSuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadDataTableSuccessEventArgs)
    static LoadDataTableSuccessEventArgs* Create(std::string dataTableAssetName, float duration,
                                                 void* userData);
    void Clear() override;
    std::string DataTableAssetName;
    float Duration = 0;
    void* UserData = nullptr;
};

class LoadDataTableFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadDataTableFailureEventArgs)
    static LoadDataTableFailureEventArgs* Create(std::string dataTableAssetName, std::string errorMessage,
                                                 void* userData);
    void Clear() override;
    std::string DataTableAssetName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

class LoadDictionarySuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadDictionarySuccessEventArgs)
    static LoadDictionarySuccessEventArgs* Create(std::string dictionaryAssetName, float duration,
                                                  void* userData);
    void Clear() override;
    std::string DictionaryAssetName;
    float Duration = 0;
    void* UserData = nullptr;
};

class LoadDictionaryFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadDictionaryFailureEventArgs)
    static LoadDictionaryFailureEventArgs* Create(std::string dictionaryAssetName, std::string errorMessage,
                                                  void* userData);
    void Clear() override;
    std::string DictionaryAssetName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

class LoadSceneSuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadSceneSuccessEventArgs)
    static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, float duration, void* userData);
    void Clear() override;
    std::string SceneAssetName;
    float Duration = 0;
    void* UserData = nullptr;
};

class LoadSceneFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(LoadSceneFailureEventArgs)
    static LoadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                             void* userData);
    void Clear() override;
    std::string SceneAssetName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

// An entity asked for has been created and shown. EntityLogic is the entity's logic component
// (dynamic_cast it to the logic class: `e.LogicAs<Shooter>()`); it is valid while the record is
// being delivered.
class ShowEntitySuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(ShowEntitySuccessEventArgs)
    static ShowEntitySuccessEventArgs* Create(int entityId, Component* entityLogic, float duration,
                                              void* userData);
    void Clear() override;
    // Yields null both when EntityLogic is null and when the component is not a T, so check the
    // result. A listener interested in one logic class can use the null to skip other entities.
    template <class T> T* LogicAs() const { return dynamic_cast<T*>(EntityLogic); }
    int EntityId = 0;
    Component* EntityLogic = nullptr;
    float Duration = 0;
    void* UserData = nullptr;
};

class ShowEntityFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(ShowEntityFailureEventArgs)
    static ShowEntityFailureEventArgs* Create(int entityId, std::string entityAssetName,
                                              std::string entityGroupName, std::string errorMessage,
                                              void* userData);
    void Clear() override;
    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

class HideEntityCompleteEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(HideEntityCompleteEventArgs)
    // The name is copied into the record, which keeps its room from one use to the next.
    static HideEntityCompleteEventArgs* Create(int entityId, const std::string& entityAssetName,
                                               void* userData);
    void Clear() override;
    int EntityId = 0;
    std::string EntityAssetName;
    void* UserData = nullptr;
};

// A form has opened. UIFormLogic is the form's logic component (`e.LogicAs<LoadingForm>()`).
class OpenUIFormSuccessEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(OpenUIFormSuccessEventArgs)
    static OpenUIFormSuccessEventArgs* Create(int serialId, Component* uiFormLogic, float duration,
                                              void* userData);
    void Clear() override;
    // As with entities, null means no component or a form of another class.
    template <class T> T* LogicAs() const { return dynamic_cast<T*>(UIFormLogic); }
    int SerialId = 0;
    Component* UIFormLogic = nullptr;
    float Duration = 0;
    void* UserData = nullptr;
};

class OpenUIFormFailureEventArgs final : public GameEventArgs
{
    PLATFORM_FRAMEWORK_EVENT(OpenUIFormFailureEventArgs)
    static OpenUIFormFailureEventArgs* Create(int serialId, std::string uiFormAssetName,
                                              std::string uiGroupName, std::string errorMessage,
                                              void* userData);
    void Clear() override;
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

#undef PLATFORM_FRAMEWORK_EVENT

} // namespace platform
