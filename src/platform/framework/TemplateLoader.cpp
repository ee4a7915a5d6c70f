/*
 * Forwards template requests to a source and filters the answers on their way back. Each callback
 * holds a weak reference to self_, which expires with the loader, and checks its serial id against
 * dropped_ before calling done.
 */
#include "platform/framework/TemplateLoader.h"

#include <algorithm>

namespace platform {

TemplateLoader::TemplateLoader() : self_(std::make_shared<TemplateLoader*>(this)) {}

TemplateSource& TemplateLoader::source()
{
    // The default source is made on the first request, so one set earlier takes its place.
    if (!source_)
        source_ = makeResourceTemplateSource();
    return *source_;
}

void TemplateLoader::Load(int serialId, const std::string& assetName, int priority,
                          TemplateSource::Callback done)
{
    std::weak_ptr<TemplateLoader*> alive = self_;
    source().LoadTemplate(assetName, priority,
                          [alive, serialId, done = std::move(done)](std::shared_ptr<const Template> tpl,
                                                                    const std::string& error) {
                              auto self = alive.lock();
                              if (!self)
                                  return;
                              auto& dropped = (*self)->dropped_;
                              auto it = std::find(dropped.begin(), dropped.end(), serialId);
                              if (it != dropped.end()) {
                                  // Removes one entry, so each Drop swallows one answer and the id
                                  // can be used again.
                                  dropped.erase(it);
                                  return;
                              }
                              done(std::move(tpl), error);
                          });
}

} // namespace platform
