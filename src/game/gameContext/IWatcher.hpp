#pragma once
// A watcher: one callable member that the implementing object assigns. Inventory watchers are
// told each consumable that enters (true) or leaves (false) the inventory.

#include <functional>
#include <memory>

namespace gameContext {

class Item;

class IWatcher {
public:
    virtual ~IWatcher() = default;
    std::function<void(const std::shared_ptr<Item>& item, bool added)> notify;
};

}  // namespace gameContext
