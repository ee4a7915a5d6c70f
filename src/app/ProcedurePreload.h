#pragma once
// Loads the configuration, the data tables, the player record, the dictionary and the main scene,
// then initialises the game's components one per frame in a fixed order and opens the menu.
#include "platform/framework/EventBus.h"
#include "platform/framework/ProcedureBase.h"
#include "platform/framework/TemplateLoader.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ProcedurePreload final : public platform::ProcedureBase
{
public:
    static const std::array<std::string, 13> DataTableNames;

    // Tests read the bookkeeping.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }
    // The one-per-frame initialisations in the order they run, each with whether it has run.
    std::vector<std::pair<std::string, bool>> InitSteps() const;

protected:
    void OnEnter(platform::ProcedureOwner& procedureOwner) override;
    void OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void preloadResources();
    void loadConfig(const std::string& configName);
    void loadDataTable(const std::string& dataTableName);
    void loadDictionary(const std::string& dictionaryName);
    void loadUserData();
    void loadLevelData();
    // The templates without which the game cannot be played at all, read once now so that a
    // damaged or missing one stops the start with its name instead of leaving a dead screen later.
    void loadEssentialTemplates();
    bool allLoaded() const;
    // Runs the first component initialisation still to do; false when none is left.
    bool initNextComponent();
    void failed(const std::string& assetName, const std::string& reason);
    void subscribe(bool on);

    void OnLoadConfigSuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadConfigFailure(void* sender, platform::GameEventArgs& e);
    void OnLoadDataTableSuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadDataTableFailure(void* sender, platform::GameEventArgs& e);
    void OnLoadDictionarySuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadDictionaryFailure(void* sender, platform::GameEventArgs& e);
    void OnLoadUserDataSuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadLevelComplete(void* sender, platform::GameEventArgs& e);
    void OnShowEntitySuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadSceneSuccess(void* sender, platform::GameEventArgs& e);
    void OnLoadSceneFailure(void* sender, platform::GameEventArgs& e);

    std::map<std::string, bool> m_LoadedFlag;
    std::unique_ptr<platform::TemplateLoader> m_EssentialTemplates;
    bool _hasInitSkillData = false;
    bool _hasInitScoreData = false;
    bool _hasInitStoreData = false;
    bool _hasInitPurchaseData = false;
    bool _hasInitResurrection = false;
    bool _hasInitLife = false;
    bool _hasInitArea = false;
    bool _hasInitMaps = false;
    bool _hasInitTask = false;
    bool _hasInitItems = false;
    bool _hasInitRemoteConfig = false;
    bool _hasInitAds = false;
    bool _hasInitIAPurchase = false;
    bool _hasInitAnalytics = false;
    bool _hasInitFirstGuide = false;
};
