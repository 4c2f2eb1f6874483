// Named notifications with no payload ("event_come_to_foreground"). Posting also
// writes a `notify NAME` line to the event log.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kite {

class NotificationCenter {
public:
    using Observer = std::function<void()>;

    // Returns an id for removeObserver.
    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int id);
    // Observers run in the order they were added; one may remove itself while running.
    void post(const std::string& name);

private:
    struct Entry {
        int id;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

NotificationCenter& notifications();

}  // namespace kite
