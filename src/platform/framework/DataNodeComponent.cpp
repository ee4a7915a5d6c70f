/*
 * Implements a tree in which each node owns its children and points back to its parent. Path calls
 * split the path into names and walk down from the given node or the root; reading stops at the
 * first missing name, while GetOrAddNode creates what is missing. Node pointers handed out stay
 * valid until that node or one of its ancestors is removed or an ancestor is cleared.
 */
#include "platform/framework/DataNodeComponent.h"

#include "platform/framework/GameFrameworkException.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::string_view kSeparators = "./\\";
constexpr const char* kRootName = "<Root>";
} // namespace

std::string DataNode::FullName() const
{
    if (parent_ == nullptr)
        return name_;
    // Stops one level below the root so that its name stays out of paths: B under A under the root
    // gives "A.B".
    if (parent_->parent_ == nullptr)
        return name_;
    return parent_->FullName() + "." + name_;
}

DataNode* DataNode::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

DataNode* DataNode::GetChild(std::string_view name) const
{
    for (auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name)
{
    if (DataNode* c = GetChild(name))
        return c;
    // A name containing a separator could never be found by path, since SplitPath would cut it in
    // two.
    if (name.empty() || name.find_first_of(kSeparators) != std::string_view::npos)
        throw GameFrameworkException("Name of data node '" + std::string(name) + "' is invalid.");
    // Nodes live on the heap, so growing the vector does not move them.
    children_.push_back(std::make_unique<DataNode>(std::string(name), this));
    return children_.back().get();
}

bool DataNode::RemoveChild(int index)
{
    if (index < 0 || index >= ChildCount())
        return false;
    // Destroys the child with its whole subtree and shifts the later indices down by one.
    children_.erase(children_.begin() + index);
    return true;
}

bool DataNode::RemoveChild(std::string_view name)
{
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c->name_ == name; });
    if (it == children_.end())
        return false;
    children_.erase(it);
    return true;
}

void DataNode::Clear()
{
    data_.reset();
    children_.clear();
}

DataNodeComponent::DataNodeComponent() : root_(std::make_unique<DataNode>(kRootName, nullptr)) {}

std::vector<std::string_view> DataNodeComponent::SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of(kSeparators, pos);
        if (end == std::string_view::npos)
            end = path.size();
        // Empty parts are dropped, so "/A//B." gives A and B, and an empty path gives no parts.
        // The views refer to the caller's path string.
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

DataNode* DataNodeComponent::GetNode(std::string_view path, DataNode* node) const
{
    DataNode* current = node ? node : root_.get();
    for (auto part : SplitPath(path)) {
        current = current->GetChild(part);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

DataNode* DataNodeComponent::GetOrAddNode(std::string_view path, DataNode* node)
{
    DataNode* current = node ? node : root_.get();
    // Parts from SplitPath are neither empty nor hold a separator, so the name check in
    // GetOrAddChild does not throw here.
    for (auto part : SplitPath(path))
        current = current->GetOrAddChild(part);
    return current;
}

bool DataNodeComponent::RemoveNode(std::string_view path, DataNode* node)
{
    DataNode* target = GetNode(path, node);
    if (target == nullptr)
        return false;
    DataNode* parent = target->Parent();
    if (parent == nullptr) {
        target->Clear();
        return true;
    }
    // Sibling names are unique because children are added only through GetOrAddChild, so this
    // removes the target itself. The name passed belongs to the node being destroyed; RemoveChild
    // has finished comparing it before it erases.
    return parent->RemoveChild(target->Name());
}

} // namespace platform
