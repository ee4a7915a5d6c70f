#pragma once
// A tree of named, typed values addressed by path ("Player.Score", "A/B/C"; '.', '/' and '\' all
// separate names). Each node may hold one variable and any number of children.
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/Variable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataNode
{
public:
    DataNode(std::string name, DataNode* parent) : name_(std::move(name)), parent_(parent) {}
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    const std::string& Name() const { return name_; }
    // The path from the root ("A.B.C"); the root's is "<Root>".
    std::string FullName() const;
    DataNode* Parent() const { return parent_; }

    bool HasData() const { return data_ != nullptr; }
    Variable* GetData() const { return data_.get(); }
    void SetData(std::unique_ptr<Variable> data) { data_ = std::move(data); }
    // The value, or the type's default when the node holds nothing or another type.
    template <class TVar> typename TVar::value_type GetData() const
    {
        if (auto* v = dynamic_cast<TVar*>(data_.get()))
            return v->Value;
        return typename TVar::value_type{};
    }
    template <class TVar> void SetData(typename TVar::value_type value)
    {
        if (auto* v = dynamic_cast<TVar*>(data_.get()))
            v->Value = std::move(value);
        else
            data_ = std::make_unique<TVar>(std::move(value));
    }
    std::string ToDataString() const { return data_ ? data_->ToString() : "<Null>"; }

    int ChildCount() const { return static_cast<int>(children_.size()); }
    DataNode* GetChild(int index) const;
    DataNode* GetChild(std::string_view name) const;
    // Throws GameFrameworkException for a name that is empty or holds a path separator.
    DataNode* GetOrAddChild(std::string_view name);
    bool RemoveChild(int index);
    bool RemoveChild(std::string_view name);
    // Drops the value and every child.
    void Clear();

private:
    std::string name_;
    DataNode* parent_;
    std::unique_ptr<Variable> data_;
    std::vector<std::unique_ptr<DataNode>> children_;
};

class DataNodeComponent final : public FrameworkComponent
{
public:
    DataNodeComponent();
    void Shutdown() override { Clear(); }

    DataNode& Root() { return *root_; }
    // Paths are relative to `node` (the root when nullptr); an empty path is that node.
    DataNode* GetNode(std::string_view path, DataNode* node = nullptr) const;
    DataNode* GetOrAddNode(std::string_view path, DataNode* node = nullptr);
    // The root itself cannot be removed; removing it clears it.
    bool RemoveNode(std::string_view path, DataNode* node = nullptr);
    void Clear() { root_->Clear(); }

    template <class TVar>
    typename TVar::value_type GetData(std::string_view path, DataNode* node = nullptr) const
    {
        DataNode* n = GetNode(path, node);
        return n ? n->GetData<TVar>() : typename TVar::value_type{};
    }
    template <class TVar>
    void SetData(std::string_view path, typename TVar::value_type value, DataNode* node = nullptr)
    {
        GetOrAddNode(path, node)->SetData<TVar>(std::move(value));
    }

    static std::vector<std::string_view> SplitPath(std::string_view path);

private:
    std::unique_ptr<DataNode> root_;
};

} // namespace platform
