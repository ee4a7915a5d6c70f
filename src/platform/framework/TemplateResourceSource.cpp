#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/TemplateSource.h"

namespace platform {

namespace {

// Templates through the resource module: the file is read on a later frame, parsed once per asset
// path (TemplateCache) and handed over.
class ResourceTemplateSource : public TemplateSource
{
public:
    void LoadTemplate(const std::string& assetPath, int priority, Callback done) override
    {
        ResourceComponent* res = ComponentRegistry::Get<ResourceComponent>();
        if (res == nullptr)
            // Without the module nothing would ever arrive; say so rather than wait forever.
            throw GameFrameworkException("Can not load '" + assetPath + "': there is no resource module.");
        LoadAssetCallbacks cb;
        auto shared = std::make_shared<Callback>(std::move(done));
        // A template parsed before is not read again: its request only keeps its turn.
        cb.needsData = TemplateCache::Get(assetPath) == nullptr;
        cb.success = [shared, read = cb.needsData](const std::string& name, const std::string& data, float,
                                                   void*) {
            std::string error;
            std::shared_ptr<const Template> tpl;
            if (read)
                tpl = TemplateCache::GetOrParse(name, data, error);
            else if (!(tpl = TemplateCache::Get(name)))
                error = name + ": the template was forgotten before it arrived";
            (*shared)(tpl, error);
        };
        cb.failure = [shared](const std::string& name, LoadResourceStatus status, const std::string& message,
                              void*) {
            (*shared)(nullptr, name + ": " + ToString(status) + (message.empty() ? "" : ": " + message));
        };
        res->LoadAsset(assetPath, priority, std::move(cb));
    }

    // The resource queue keeps the turn itself, with nothing to read.
    int AwaitTurn(const std::string& assetPath, int priority, TurnFn ready, void* context,
                  std::uint64_t tag) override
    {
        ResourceComponent* res = ComponentRegistry::Get<ResourceComponent>();
        if (res == nullptr)
            throw GameFrameworkException("Can not load '" + assetPath + "': there is no resource module.");
        return res->QueueTurn(priority, ready, context, tag);
    }

    void CancelTurn(int ticket) override
    {
        if (ResourceComponent* res = ComponentRegistry::Get<ResourceComponent>())
            res->CancelLoad(ticket);
    }

    std::shared_ptr<const Template> LoadNow(const std::string& assetPath, std::string& error) override
    {
        if (auto tpl = TemplateCache::Get(assetPath))
            return tpl;
        ResourceComponent* res = ComponentRegistry::Get<ResourceComponent>();
        std::string text;
        if (res == nullptr) {
            error = assetPath + ": there is no resource module";
            return nullptr;
        }
        if (!res->ReadText(assetPath, text, &error))
            return nullptr;
        return TemplateCache::GetOrParse(assetPath, text, error);
    }
};

} // namespace

std::shared_ptr<TemplateSource> makeResourceTemplateSource()
{
    return std::make_shared<ResourceTemplateSource>();
}

} // namespace platform
