/*
 * Passes template requests to a source and hands each answer back unless its serial id was dropped
 * meanwhile. A Load answer travels in a closure holding a weak reference to self_; an AwaitTurn
 * answer carries a raw loader pointer and an index into turns_, so the destructor cancels the
 * turns still waiting. Both routes ask takeDropped before calling the requester.
 */
#include "platform/framework/TemplateLoader.h"

#include <algorithm>

namespace platform {

TemplateLoader::TemplateLoader() : self_(std::make_shared<TemplateLoader*>(this)) {}

TemplateLoader::~TemplateLoader()
{
    // A turn's call names this loader: none may come once it is gone.
    if (source_)
        for (const Turn& t : turns_)
            if (t.used)
                source_->CancelTurn(t.ticket);
}

TemplateSource& TemplateLoader::source()
{
    if (!source_)
        source_ = makeResourceTemplateSource();
    return *source_;
}

void TemplateLoader::Load(int serialId, const std::string& assetName, int priority,
                          TemplateSource::Callback done)
{
    // Destroying the loader destroys self_, so the lock below fails and a late answer ends there.
    std::weak_ptr<TemplateLoader*> alive = self_;
    source().LoadTemplate(assetName, priority,
                          [alive, serialId, done = std::move(done)](std::shared_ptr<const Template> tpl,
                                                                    const std::string& error) {
                              auto self = alive.lock();
                              if (!self)
                                  return;
                              if ((*self)->takeDropped(serialId))
                                  return;
                              done(std::move(tpl), error);
                          });
}

bool TemplateLoader::takeDropped(int serialId)
{
    auto it = std::find(dropped_.begin(), dropped_.end(), serialId);
    if (it == dropped_.end())
        return false;
    // One drop swallows one answer: the entry is spent here, and a second answer under the same id
    // would go through.
    dropped_.erase(it);
    return true;
}

void TemplateLoader::AwaitTurn(int serialId, const std::string& assetName, int priority,
                               TemplateSource::TurnFn ready, void* context, std::uint64_t tag)
{
    // The first free slot is reused: with slots 0 and 2 used, the new turn takes 1. The vector
    // grows only when none is free.
    std::size_t slot = 0;
    while (slot < turns_.size() && turns_[slot].used)
        ++slot;
    if (slot == turns_.size())
        turns_.emplace_back();
    turns_[slot] = Turn{serialId, 0, ready, context, tag, true};
    turns_[slot].ticket = source().AwaitTurn(assetName, priority, &TemplateLoader::turnReady, this, slot);
}

void TemplateLoader::turnReady(void* loader, std::uint64_t slot)
{
    auto* self = static_cast<TemplateLoader*>(loader);
    // Copy the turn and free its slot before the call, because `ready` may await another turn,
    // which can overwrite this slot or reallocate turns_.
    Turn t = self->turns_[slot];
    self->turns_[slot].used = false;
    if (!self->takeDropped(t.serialId))
        t.ready(t.context, t.tag);
}

} // namespace platform
