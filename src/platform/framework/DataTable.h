#pragma once
// A data table: rows of one row type, keyed by id, kept in file order. Rows come from the text
// form or the byte form; a table either takes every row of a file or, on the first bad row, none.
#include "platform/framework/DataTableUtility.h"
#include "platform/framework/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class DataRowBase
{
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    // Each returns true on success; on failure *error (when given) says why.
    virtual bool ParseDataRow(std::string_view dataRowString, std::string* error) = 0;
    virtual bool ParseDataRow(const std::uint8_t* dataRowBytes, std::size_t startIndex, std::size_t length,
                              std::string* error) = 0;
};

class DataTableBase
{
public:
    explicit DataTableBase(std::string name) : name_(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return name_; }
    virtual std::type_index Type() const = 0;
    virtual int Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;
    virtual void RemoveAllDataRows() = 0;
    // Adds the rows of a file. On the first bad row (or a repeated id) nothing is added and
    // *error names the line or row and the reason.
    virtual bool ParseText(std::string_view text, std::string* error) = 0;
    virtual bool ParseBytes(const std::uint8_t* data, std::size_t size, std::string* error) = 0;

private:
    std::string name_;
};

template <class T> class DataTable final : public DataTableBase
{
public:
    using DataTableBase::DataTableBase;

    std::type_index Type() const override { return std::type_index(typeid(T)); }
    int Count() const override { return static_cast<int>(rows_.size()); }
    bool HasDataRow(int id) const override { return index_.count(id) != 0; }

    // The row with that id, or nullptr.
    const T* GetDataRow(int id) const
    {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second].get();
    }
    // Every row, in file order.
    const std::vector<const T*>& GetAllDataRows() const { return view_; }

    void RemoveAllDataRows() override
    {
        rows_.clear();
        view_.clear();
        index_.clear();
    }

    bool ParseText(std::string_view text, std::string* error) override
    {
        if (!IsValidUtf8(text))
            return fail(error, "the text is not valid UTF-8 (line " +
                                   std::to_string(DataTableUtility::FirstInvalidUtf8Line(text)) + ")");
        std::vector<std::unique_ptr<T>> parsed;
        for (const auto& line : DataTableUtility::SplitRowLines(text)) {
            auto row = std::make_unique<T>();
            std::string why;
            if (!row->ParseDataRow(line.text, &why))
                return fail(error, "line " + std::to_string(line.number) + ": " + why);
            parsed.push_back(std::move(row));
        }
        if (parsed.empty())
            return fail(error, "the table has no rows (only comments or nothing)");
        return commit(std::move(parsed), error);
    }

    bool ParseBytes(const std::uint8_t* data, std::size_t size, std::string* error) override
    {
        std::vector<DataTableUtility::ByteRow> spans;
        std::string why;
        if (!DataTableUtility::SplitByteRows(data, size, spans, why))
            return fail(error, why);
        std::vector<std::unique_ptr<T>> parsed;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            auto row = std::make_unique<T>();
            if (!row->ParseDataRow(data, spans[i].start, spans[i].length, &why))
                return fail(error, "row " + std::to_string(i + 1) + ": " + why);
            parsed.push_back(std::move(row));
        }
        if (parsed.empty())
            return fail(error, "the table has no rows");
        return commit(std::move(parsed), error);
    }

private:
    static bool fail(std::string* error, std::string why)
    {
        if (error)
            *error = std::move(why);
        return false;
    }

    bool commit(std::vector<std::unique_ptr<T>> parsed, std::string* error)
    {
        std::unordered_map<int, std::size_t> seen;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            int id = parsed[i]->Id();
            if (index_.count(id) || !seen.emplace(id, i).second)
                return fail(error, "id " + std::to_string(id) + " appears more than once");
        }
        for (auto& row : parsed) {
            index_.emplace(row->Id(), rows_.size());
            view_.push_back(row.get());
            rows_.push_back(std::move(row));
        }
        return true;
    }

    std::vector<std::unique_ptr<T>> rows_;
    std::vector<const T*> view_;
    std::unordered_map<int, std::size_t> index_;
};

} // namespace platform
