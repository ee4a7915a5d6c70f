#pragma once
// The game's table-name rule: a table name "N" (or "N_Variant") fills rows of type "DR" + N, in the
// table named by the variant (empty when there is none).
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DataTableComponent;
class DataTableBase;
} // namespace platform

class DataTableExtension
{
public:
    static constexpr const char* DataRowClassPrefixName = "DR";

    // Starts the asynchronous load. Loads nothing (and returns false) for an empty name, a name of
    // more than two parts, or a row type that does not exist.
    static bool LoadDataTable(platform::DataTableComponent& dataTable, const std::string& dataTableName,
                              const std::string& dataTableAssetName, void* userData);
    // Fills the named table from text at once (tests and tools); nullptr with *error on failure.
    static platform::DataTableBase* ParseDataTable(platform::DataTableComponent& dataTable,
                                                   const std::string& dataTableName, std::string_view text,
                                                   std::string* error);
    static bool HasDataRowType(const std::string& dataRowTypeName);
    // The thirteen tables the game loads, in load order.
    static const std::vector<std::string>& GameTableNames();
};
