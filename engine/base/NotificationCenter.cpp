// Named notifications: observers in the order they were added, safe against an
// observer removing itself (or others) while a post runs.
#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace kite {

int NotificationCenter::addObserver(const std::string& name, Observer observer) {
    int id = nextId_++;
    entries_.push_back({id, name, std::move(observer)});
    return id;
}

void NotificationCenter::removeObserver(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::post(const std::string& name) {
    eventLog().add("notify", name);
    // Observers added while posting wait for the next post; removed ones are skipped.
    std::vector<int> ids;
    for (const Entry& e : entries_)
        if (e.name == name) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || !it->observer) continue;
        // A copy keeps the callable alive even if it removes its own entry.
        Observer observer = it->observer;
        observer();
    }
}

NotificationCenter& notifications() { return Director::instance().notifications(); }

}  // namespace kite
