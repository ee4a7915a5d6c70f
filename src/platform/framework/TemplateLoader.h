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
    ~TemplateLoader();
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;

    void SetSource(std::shared_ptr<TemplateSource> source) { source_ = std::move(source); }
    // `done` is called on a later frame, unless the request is dropped first.
    void Load(int serialId, const std::string& assetName, int priority, TemplateSource::Callback done);
    // The turn a Load made now would be answered in, for a caller that holds what the template
    // gives: `ready(context, tag)` then, unless dropped first. Allocates nothing once warm.
    void AwaitTurn(int serialId, const std::string& assetName, int priority, TemplateSource::TurnFn ready,
                   void* context, std::uint64_t tag);
    void Drop(int serialId) { dropped_.push_back(serialId); }
    // The template at once, for building ahead at a load.
    std::shared_ptr<const Template> LoadNow(const std::string& assetName, std::string& error)
    {
        return source().LoadNow(assetName, error);
    }

private:
    struct Turn
    {
        int serialId = 0;
        int ticket = 0;
        TemplateSource::TurnFn ready = nullptr;
        void* context = nullptr;
        std::uint64_t tag = 0;
        bool used = false;
    };
    TemplateSource& source();
    static void turnReady(void* loader, std::uint64_t slot);
    bool takeDropped(int serialId);

    std::shared_ptr<TemplateSource> source_;
    std::vector<int> dropped_;
    std::vector<Turn> turns_; // slots of waiting turns, reused
    std::shared_ptr<TemplateLoader*> self_;
};

} // namespace platform
