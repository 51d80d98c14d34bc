// The player's inventory: the consumable kinds by name, adding, selecting and using
// consumables, its watchers, the charged item's update, and its view by name.

#include "game/gameContext/InGameInventory.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/IWatcher.hpp"
#include "game/gameContext/Item.hpp"
#include "rovurivo/ZAZ.hpp"

namespace gameContext {

// The index starts at 0 on an empty list, so the first consumable added is selected at once; until
// then selected() gives null.
InGameInventory::InGameInventory(const std::shared_ptr<rovurivo::Entity>& p) {
    activeConsumableIndex = 0;
    owner = p;
}

// A local static is built at the first call, so kinds can be registered during static
// initialisation, whatever the order of the source files.
std::map<std::string, InGameInventory::ItemFactory>& InGameInventory::itemClasses() {
    static std::map<std::string, ItemFactory> classes;
    return classes;
}

void InGameInventory::registerItemClass(const std::string& name, ItemFactory factory) {
    itemClasses()[name] = std::move(factory);
}

void InGameInventory::addConsumable(const std::string& className) {
    // This comes before the name is looked up, so a full inventory ignores an unknown name instead
    // of throwing.
    if (consumableItems.size() >= MAX_CONSUMABLES) return;
    auto it = itemClasses().find(className);
    if (it == itemClasses().end() || !it->second) throw std::runtime_error("Unknown item class " + className);
    auto item = it->second(*this);
    if (!item) return;
    consumableItems.push_back(item);
    notifyWatchers(item, true);
    // Using the last consumable leaves the index at -1; the next one added becomes the selection.
    // The watchers above are told before this happens and still see -1.
    if (activeConsumableIndex < 0) set_activeConsumableIndex(0);
}

std::shared_ptr<Item> InGameInventory::selected() const {
    if (activeConsumableIndex < 0 || std::size_t(activeConsumableIndex) >= consumableItems.size()) return nullptr;
    return consumableItems[std::size_t(activeConsumableIndex)];
}

void InGameInventory::useConsumable() {
    // An index that stands on no item (only possible between a restore's steps) uses nothing.
    auto item = selected();
    if (!item) return;
    // The item is still in the list while it acts. As activate may change the list, the item is
    // then searched for by pointer, not erased by index, and the local shared pointer keeps it
    // alive for the watchers.
    item->activate();
    auto it = std::find(consumableItems.begin(), consumableItems.end(), item);
    if (it != consumableItems.end()) consumableItems.erase(it);
    // Only an index past the new end moves. With three items and index 2, two remain and it
    // becomes 1; with index 0 it stays, and the next item slides into its place. After the last
    // item, set_activeConsumableIndex finds an empty list and stores -1.
    if (activeConsumableIndex >= std::int32_t(consumableItems.size()))
        set_activeConsumableIndex(activeConsumableIndex - 1);
    notifyWatchers(item, false);
}

std::int32_t InGameInventory::set_activeConsumableIndex(std::int32_t v) {
    if (consumableItems.empty())
        activeConsumableIndex = -1;
    else
        activeConsumableIndex = v % std::int32_t(consumableItems.size());
    return activeConsumableIndex;
}

void InGameInventory::notifyWatchers(const std::shared_ptr<Item>& i, bool added) {
    // Copied: a watcher may register another while it is told.
    const auto watchers = activeItemWatchers;
    for (const auto& w : watchers)
        if (w && w->notify) w->notify(i, added);
}

void InGameInventory::registerActiveItemWatcher(const std::shared_ptr<IWatcher>& w) {
    activeItemWatchers.push_back(w);
    // Walks a copy, so a watcher that changes the inventory while it is told does not invalidate
    // the loop.
    const auto items = consumableItems;
    for (const auto& i : items)
        if (w && w->notify) w->notify(i, true);
}

std::vector<std::string> InGameInventory::dumpItemClasses() const {
    std::vector<std::string> names;
    for (const auto& i : consumableItems) names.push_back(i->_class);
    return names;
}

void InGameInventory::emptyConsumables() {
    if (chargedItem) chargedItem->cancel();
    const auto items = consumableItems;
    // Watchers are told while the list still holds the items; it is cleared only afterwards.
    for (const auto& i : items) notifyWatchers(i, false);
    rovurivo::ZAZ::clear(consumableItems);
}

void InGameInventory::update() {
    if (chargedItem) chargedItem->update();
    // Only the selected consumable is updated; the others wait until they are selected.
    if (auto item = selected()) item->update();
}

dynamic::Dynamic InventoryView::of(const std::shared_ptr<InGameInventory>& inventory) {
    // A missing inventory becomes a null value, not a view around null, because the accessors in
    // registerClass use v.inventory without a check.
    return inventory ? dynamic::Dynamic(std::make_shared<InventoryView>(inventory)) : dynamic::Dynamic();
}

void InventoryView::registerClass(dynamic::Registry& registry) {
    registry.klass<InventoryView>("gameContext.InGameInventory")
        .property("activeConsumableIndex", [](InventoryView& v) { return v.inventory->activeConsumableIndex; },
                  [](InventoryView& v, std::int32_t i) { v.inventory->set_activeConsumableIndex(i); })
        .property("consumableItems", [](InventoryView& v) { return v.inventory->dumpItemClasses(); })
        .method("addConsumable", [](InventoryView& v, const std::string& name) { v.inventory->addConsumable(name); })
        .method("useConsumable", [](InventoryView& v) { v.inventory->useConsumable(); })
        .method("emptyConsumables", [](InventoryView& v) { v.inventory->emptyConsumables(); })
        .method("dumpItemClasses", [](InventoryView& v) { return v.inventory->dumpItemClasses(); });
}

}  // namespace gameContext
