/*
 * Keeps template JSON in a map by path and serves it two ways. LoadTemplate logs the path and
 * priority and queues the callback; Pump, registered with the framework loop at the resource step,
 * later parses and answers. LoadNow parses from the same map at once and touches neither the queue
 * nor the logs.
 */
#pragma once
// Templates kept in memory and served on the framework pass after the request, as the resource
// module serves assets: lets the entity and form manager tests run without files.
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/Template.h"
#include "platform/framework/TemplateSource.h"

#include <map>
#include <string>
#include <vector>

class MemoryTemplateSource : public platform::TemplateSource
{
public:
    MemoryTemplateSource()
    {
        platform::FrameworkLoop::AddUpdate(this, platform::FrameworkLoop::kOrderResource,
                                           [this](float, float) { Pump(); });
    }
    // The loop holds a callback that captures this, so it must be removed before the object goes.
    ~MemoryTemplateSource() override { platform::FrameworkLoop::Remove(this); }

    void Add(const std::string& path, std::string json) { files[path] = std::move(json); }
    void LoadTemplate(const std::string& path, int priority, Callback done) override
    {
        requests.push_back(path);
        priorities.push_back(priority);
        pending.push_back({path, std::move(done)});
    }
    std::shared_ptr<const platform::Template> LoadNow(const std::string& path, std::string& error) override
    {
        auto it = files.find(path);
        if (it == files.end()) {
            error = path + ": no such asset";
            return nullptr;
        }
        return platform::Template::Parse(it->second, path, error);
    }
    void Pump()
    {
        // The queue is moved out first, so a callback that asks for another template adds to a
        // fresh list, answered on the next pump, and cannot disturb this loop.
        auto batch = std::move(pending);
        pending.clear();
        for (auto& [path, done] : batch) {
            auto it = files.find(path);
            if (it == files.end()) {
                done(nullptr, path + ": no such asset");
                continue;
            }
            std::string error;
            auto tpl = platform::Template::Parse(it->second, path, error);
            done(tpl, error);
        }
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> requests;
    std::vector<int> priorities;
    std::vector<std::pair<std::string, Callback>> pending;
};
