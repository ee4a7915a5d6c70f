#pragma once
// How the entity and form managers ask for templates: through the resource module unless another
// source is set, each request under a serial id of the manager's. The answer to a request dropped
// before it arrives goes to no one, and so does every answer once the loader is gone.
#include "platform/framework/TemplateSource.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class TemplateLoader
{
public:
    TemplateLoader();
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;

    void SetSource(std::shared_ptr<TemplateSource> source) { source_ = std::move(source); }
    // `done` is called on a later frame, unless the request is dropped first.
    void Load(int serialId, const std::string& assetName, int priority, TemplateSource::Callback done);
    void Drop(int serialId) { dropped_.push_back(serialId); }

private:
    TemplateSource& source();

    std::shared_ptr<TemplateSource> source_;
    std::vector<int> dropped_;
    std::shared_ptr<TemplateLoader*> self_;
};

} // namespace platform
