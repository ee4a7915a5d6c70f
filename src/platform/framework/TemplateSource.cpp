/*
 * Supplies the default turn and immediate-load behaviour of a source, and a source that reads
 * template files from a folder. A default turn is a LoadTemplate whose result is ignored, matched
 * to cancellations by ticket. The folder source queues requests until Pump answers them, going
 * through TemplateCache so a parsed file is not read again.
 */
#include "platform/framework/TemplateSource.h"

#include <algorithm>

namespace platform {

int TemplateSource::AwaitTurn(const std::string& assetPath, int priority, TurnFn ready, void* context,
                              std::uint64_t tag)
{
    const int ticket = ++lastTicket_;
    // Success and failure both count as the turn arriving. A cancelled turn still passes through
    // the queue; its ticket is removed here instead of calling `ready`.
    LoadTemplate(assetPath, priority, [this, ticket, ready, context, tag](auto, const std::string&) {
        auto it = std::find(cancelled_.begin(), cancelled_.end(), ticket);
        if (it != cancelled_.end()) {
            cancelled_.erase(it);
            return;
        }
        ready(context, tag);
    });
    return ticket;
}

void TemplateSource::CancelTurn(int ticket)
{
    cancelled_.push_back(ticket);
}

std::shared_ptr<const Template> TemplateSource::LoadNow(const std::string& assetPath, std::string& error)
{
    auto tpl = TemplateCache::Get(assetPath);
    if (!tpl)
        error = assetPath + ": not loaded yet";
    return tpl;
}

std::shared_ptr<const Template> FolderTemplateSource::LoadNow(const std::string& assetPath,
                                                              std::string& error)
{
    auto tpl = TemplateCache::Get(assetPath);
    if (!tpl && (tpl = Template::LoadFile(FilePath(assetPath), assetPath, error)))
        TemplateCache::Put(assetPath, tpl);
    return tpl;
}

std::string FolderTemplateSource::FilePath(const std::string& assetPath) const
{
    std::string rel = assetPath;
    // Only a leading "Assets/" is cut; a path without it is joined to the root whole.
    if (rel.rfind("Assets/", 0) == 0)
        rel = rel.substr(7);
    return root_ + "/" + rel;
}

void FolderTemplateSource::LoadTemplate(const std::string& assetPath, int priority, Callback done)
{
    pending_.push_back({assetPath, priority, std::move(done)});
}

void FolderTemplateSource::Pump()
{
    std::vector<Request> batch;
    // Requests made by the callbacks land in the emptied pending_ and wait for the next Pump,
    // leaving this loop's batch untouched.
    batch.swap(pending_);
    // Stability keeps request order among equals: priorities 0, 5, 0 are answered as 5, first 0,
    // second 0.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& r : batch) {
        std::string error;
        // Looked up per request, so a second request for a path finds what the first one stored. A
        // failure is not stored here.
        auto tpl = TemplateCache::Get(r.path);
        if (!tpl) {
            tpl = Template::LoadFile(FilePath(r.path), r.path, error);
            if (tpl)
                TemplateCache::Put(r.path, tpl);
        }
        r.done(tpl, error);
    }
}

} // namespace platform
