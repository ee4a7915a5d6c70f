/*
 * Turns a table name into a row class and a variant, and passes both to the data table component.
 * The component's calls are templates on the row class, so a static map from class name to a pair
 * of type-erased functions bridges from the string to the right instantiation. Both entry points
 * resolve the name through split first; LoadDataTable then starts a load, while ParseDataTable
 * creates the table and parses the text into it before returning.
 */
#include "levels/DataTableExtension.h"

#include "levels/DRArea.h"
#include "levels/DRFirstGuide.h"
#include "levels/DRItems.h"
#include "levels/DRMusic.h"
#include "levels/DRPay.h"
#include "levels/DRResurrection.h"
#include "levels/DRScene.h"
#include "levels/DRScore.h"
#include "levels/DRSkills.h"
#include "levels/DRSound.h"
#include "levels/DRTask.h"
#include "levels/DRUIForm.h"
#include "levels/DRUISound.h"
#include "platform/framework/DataTableComponent.h"

#include <functional>
#include <map>
#include <optional>

namespace {

struct RowType
{
    std::function<void(platform::DataTableComponent&, const std::string&, const std::string&, void*)> load;
    std::function<platform::DataTableBase*(platform::DataTableComponent&, const std::string&)> create;
};

// The lambdas capture nothing: T is fixed by the instantiation, and the component arrives with
// each call.
template <class T> RowType rowType()
{
    return RowType{[](platform::DataTableComponent& c, const std::string& name, const std::string& asset,
                      void* userData) { c.LoadDataTable<T>(name, asset, userData); },
                   [](platform::DataTableComponent& c, const std::string& name) -> platform::DataTableBase* {
                       return c.CreateDataTable<T>(name);
                   }};
}

// Built on the first call and not changed afterwards, so pointers to its values stay valid. A new
// row class needs an entry here, or split refuses its table name.
const std::map<std::string, RowType>& rowTypes()
{
    static const std::map<std::string, RowType> types = {
        {"DRArea", rowType<DRArea>()},       {"DRFirstGuide", rowType<DRFirstGuide>()},
        {"DRItems", rowType<DRItems>()},     {"DRMusic", rowType<DRMusic>()},
        {"DRPay", rowType<DRPay>()},         {"DRResurrection", rowType<DRResurrection>()},
        {"DRScene", rowType<DRScene>()},     {"DRScore", rowType<DRScore>()},
        {"DRSkills", rowType<DRSkills>()},   {"DRSound", rowType<DRSound>()},
        {"DRTask", rowType<DRTask>()},       {"DRUIForm", rowType<DRUIForm>()},
        {"DRUISound", rowType<DRUISound>()},
    };
    return types;
}

struct SplitName
{
    // Points into the rowTypes map and is not owned.
    const RowType* type;
    std::string tableName;
};

// Cuts the name at each underscore. "Items" gives DRItems with an empty variant, "Items_Easy"
// gives DRItems with "Easy", and "Items_Easy_2" has three parts and is refused.
std::optional<SplitName> split(const std::string& dataTableName)
{
    if (dataTableName.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t pos = 0;
    for (;;) {
        std::size_t cut = dataTableName.find('_', pos);
        parts.push_back(dataTableName.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos));
        if (cut == std::string::npos)
            break;
        pos = cut + 1;
    }
    if (parts.size() > 2)
        return std::nullopt;
    auto it = rowTypes().find(DataTableExtension::DataRowClassPrefixName + parts[0]);
    if (it == rowTypes().end())
        return std::nullopt;
    return SplitName{&it->second, parts.size() > 1 ? parts[1] : std::string()};
}

} // namespace

bool DataTableExtension::LoadDataTable(platform::DataTableComponent& dataTable,
                                       const std::string& dataTableName,
                                       const std::string& dataTableAssetName, void* userData)
{
    auto name = split(dataTableName);
    if (!name)
        return false;
    name->type->load(dataTable, name->tableName, dataTableAssetName, userData);
    // True means that the load was handed to the component, not that it has finished.
    return true;
}

platform::DataTableBase* DataTableExtension::ParseDataTable(platform::DataTableComponent& dataTable,
                                                            const std::string& dataTableName,
                                                            std::string_view text, std::string* error)
{
    auto name = split(dataTableName);
    if (!name) {
        if (error)
            *error = "no row type for the table name '" + dataTableName + "'";
        return nullptr;
    }
    platform::DataTableBase* table = name->type->create(dataTable, name->tableName);
    if (!platform::DataTableComponent::ParseText(*table, text, error))
        return nullptr;
    return table;
}

// Expects the full class name: "DRMusic" is found, "Music" is not.
bool DataTableExtension::HasDataRowType(const std::string& dataRowTypeName)
{
    return rowTypes().count(dataRowTypeName) != 0;
}

// The names carry no prefix, as split adds it; each needs its class in rowTypes, or LoadDataTable
// returns false for it.
const std::vector<std::string>& DataTableExtension::GameTableNames()
{
    static const std::vector<std::string> names = {"Music",  "Scene", "Sound",     "UIForm", "UISound",
                                                   "Skills", "Score", "Items",     "Pay",    "Resurrection",
                                                   "Area",   "Task",  "FirstGuide"};
    return names;
}
