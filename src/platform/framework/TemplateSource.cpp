/*
 * Queues template requests and answers them in Pump, from TemplateCache or else from a file under
 * root_.
 */
#include "platform/framework/TemplateSource.h"

#include <algorithm>

namespace platform {

std::string FolderTemplateSource::FilePath(const std::string& assetPath) const
{
    std::string rel = assetPath;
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
    // Emptying pending_ first means a request made inside a callback waits for the next Pump and
    // cannot disturb this loop.
    std::vector<Request> batch;
    batch.swap(pending_);
    // Being stable, the sort keeps requests of equal priority in the order they were made.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& r : batch) {
        std::string error;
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
