#pragma once
// The player's inventory: one charged item and up to three consumables, one of them selected;
// watchers (the HUD) are told of every consumable that comes and goes. Consumable kinds are
// made by their full dotted names, which the checkpoint record keeps.

#include <cstdint>
#include <functional>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rovurivo {
class Entity;
}

namespace gameContext {

class ChargedItem;
class IWatcher;
class Item;

// Held by a shared pointer (its player's); its items refer back to it weakly.
class InGameInventory : public std::enable_shared_from_this<InGameInventory> {
public:
    static constexpr std::size_t MAX_CONSUMABLES = 3;
    using ItemFactory = std::function<std::shared_ptr<Item>(InGameInventory&)>;

    explicit InGameInventory(const std::shared_ptr<rovurivo::Entity>& p);

    std::weak_ptr<rovurivo::Entity> owner;
    std::shared_ptr<ChargedItem> chargedItem;
    std::vector<std::shared_ptr<Item>> consumableItems;
    std::int32_t activeConsumableIndex = 0;
    std::vector<std::shared_ptr<IWatcher>> activeItemWatchers;

    // Adds a consumable of the named kind when fewer than three are held. Fails with
    // "Unknown item class " + name for a kind that is not registered.
    void addConsumable(const std::string& className);
    void useConsumable();
    // -1 for an empty list, else v's remainder by the length (sign of v).
    std::int32_t set_activeConsumableIndex(std::int32_t v);
    void notifyWatchers(const std::shared_ptr<Item>& i, bool added);
    // Appends w and tells it alone of every consumable held.
    void registerActiveItemWatcher(const std::shared_ptr<IWatcher>& w);
    std::vector<std::string> dumpItemClasses() const;
    void emptyConsumables();
    void update();

    // The consumable kinds by full dotted name.
    static std::map<std::string, ItemFactory>& itemClasses();
    static void registerItemClass(const std::string& name, ItemFactory factory);

private:
    // The selected consumable, or null when the index stands on no item.
    std::shared_ptr<Item> selected() const;
};

// An inventory by name ("gameContext.InGameInventory"): the active consumable's index (set
// through its setter), the consumables' class names, and the operations a script may call.
// The view keeps the inventory alive while it is held.
class InventoryView : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit InventoryView(std::shared_ptr<InGameInventory> inventory) : inventory(std::move(inventory)) {}
    static dynamic::Dynamic of(const std::shared_ptr<InGameInventory>& inventory);
    std::shared_ptr<InGameInventory> inventory;
};

}  // namespace gameContext
