#pragma once
// Owns the loaded data tables, by row type and name. LoadDataTable reads the asset asynchronously
// through the resource component, parses it when it arrives (text, or the byte form for ".bytes"
// assets) and raises LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs (with the asset
// and the reason). ParseText and ParseBytes fill a table at once (tests and tools).
#include "platform/framework/DataTable.h"
#include "platform/framework/FrameworkComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace platform {

class DataTableComponent : public FrameworkComponent
{
public:
    static constexpr int kLoadPriority = 100;

    // How an asset's bytes are fetched: the loader must call `done` exactly once, later, on the main
    // thread. By default the resource component serves the request.
    using AssetLoadDone = std::function<void(bool ok, std::string bytes, std::string error)>;
    using AssetLoader = std::function<void(const std::string& assetPath, int priority, AssetLoadDone done)>;
    // Told of every finished load besides the bus events (tools without a bus).
    struct LoadResult
    {
        std::string dataTableName;
        std::string assetPath;
        bool success = false;
        std::string errorMessage;
        void* userData = nullptr;
    };
    using LoadObserver = std::function<void(const LoadResult&)>;

    DataTableComponent();
    ~DataTableComponent() override;

    void SetAssetLoader(AssetLoader loader) { loader_ = std::move(loader); }
    void SetLoadObserver(LoadObserver observer) { observer_ = std::move(observer); }

    template <class T> DataTable<T>* CreateDataTable(const std::string& name = {})
    {
        Key key{std::type_index(typeid(T)), name};
        auto it = tables_.find(key);
        if (it != tables_.end())
            return static_cast<DataTable<T>*>(it->second.get());
        auto table = std::make_unique<DataTable<T>>(name);
        auto* raw = table.get();
        tables_.emplace(std::move(key), std::move(table));
        return raw;
    }
    template <class T> DataTable<T>* GetDataTable(const std::string& name = {}) const
    {
        auto it = tables_.find(Key{std::type_index(typeid(T)), name});
        return it == tables_.end() ? nullptr : static_cast<DataTable<T>*>(it->second.get());
    }
    template <class T> bool HasDataTable(const std::string& name = {}) const
    {
        return GetDataTable<T>(name) != nullptr;
    }
    template <class T> bool DestroyDataTable(const std::string& name = {})
    {
        return tables_.erase(Key{std::type_index(typeid(T)), name}) > 0;
    }
    int Count() const { return static_cast<int>(tables_.size()); }

    // Creates (or reuses) the table and requests its asset with priority 100.
    template <class T>
    DataTable<T>* LoadDataTable(const std::string& name, const std::string& assetPath, void* userData)
    {
        auto* table = CreateDataTable<T>(name);
        requestLoad(Key{std::type_index(typeid(T)), name}, assetPath, userData);
        return table;
    }

    // Synchronous fills; false with the reason on a bad file (the table then keeps what it had).
    static bool ParseText(DataTableBase& table, std::string_view text, std::string* error = nullptr)
    {
        return table.ParseText(text, error);
    }
    static bool ParseBytes(DataTableBase& table, std::string_view bytes, std::string* error = nullptr)
    {
        return table.ParseBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
    }

    void Shutdown() override { tables_.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    void requestLoad(Key key, const std::string& assetPath, void* userData);
    void finishLoad(const Key& key, const std::string& assetPath, void* userData, bool ok,
                    const std::string& bytes, const std::string& error);
    void report(LoadResult result);

    std::map<Key, std::unique_ptr<DataTableBase>> tables_;
    AssetLoader loader_;
    LoadObserver observer_;
    // Dropped when the component goes, so a load arriving later finds nothing to fill.
    std::shared_ptr<DataTableComponent*> alive_;
};

} // namespace platform
