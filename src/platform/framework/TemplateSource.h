#pragma once
// Where the entity and form managers get templates: asynchronously, the answer arriving on a later
// frame. The default source asks the resource module; tests and tools may use a folder.
#include "platform/framework/Template.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TemplateSource
{
public:
    // tpl is nullptr on failure, with the reason in error.
    using Callback = std::function<void(std::shared_ptr<const Template> tpl, const std::string& error)>;
    virtual ~TemplateSource() = default;
    // Must not call `done` before returning.
    virtual void LoadTemplate(const std::string& assetPath, int priority, Callback done) = 0;

    // For a caller that needs no template, only the moment a LoadTemplate made now would be
    // answered: `ready(context, tag)` is called then. Returns a ticket for CancelTurn. Sources with
    // a queue of their own keep the turn without allocating; by default it is a LoadTemplate.
    using TurnFn = void (*)(void* context, std::uint64_t tag);
    virtual int AwaitTurn(const std::string& assetPath, int priority, TurnFn ready, void* context,
                          std::uint64_t tag);
    // The turn is not called.
    virtual void CancelTurn(int ticket);

    // The template at once, for building ahead (at a load, never in play): parsed templates come
    // from TemplateCache; by default nothing else is read.
    virtual std::shared_ptr<const Template> LoadNow(const std::string& assetPath, std::string& error);

private:
    int lastTicket_ = 0;
    std::vector<int> cancelled_;
};

// Reads templates from files under a folder ("Assets/GameMain/X.json" is looked up as
// <root>/GameMain/X.json: the leading "Assets/" names the folder itself) and answers the requests
// on the next Pump(), highest priority first. Parsed templates go through TemplateCache.
class FolderTemplateSource : public TemplateSource
{
public:
    explicit FolderTemplateSource(std::string root) : root_(std::move(root)) {}
    void LoadTemplate(const std::string& assetPath, int priority, Callback done) override;
    std::shared_ptr<const Template> LoadNow(const std::string& assetPath, std::string& error) override;
    // Answers the requests made before this call.
    void Pump();
    std::size_t PendingCount() const { return pending_.size(); }
    // The file that backs an asset path.
    std::string FilePath(const std::string& assetPath) const;

private:
    struct Request
    {
        std::string path;
        int priority;
        Callback done;
    };
    std::string root_;
    std::vector<Request> pending_;
};

// Templates through the resource module (ResourceComponent), which serves them on a later frame.
std::shared_ptr<TemplateSource> makeResourceTemplateSource();

} // namespace platform
