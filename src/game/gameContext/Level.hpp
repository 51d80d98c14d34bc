#pragma once
// The playing field of a run: the level file read into a document, one bent tile layer and one
// collision grid per layer of the file, the track transform stretched to the level's length,
// and the level's objects held back in triggers until the view reaches them.
//
// Across the track (x) the level is centred on its position; along the track (y) row 0 starts
// at the level's y. Cells are TILE_SIZE pixels square.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dynamic/Dynamic.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace graphics {
class TransformedTilemap;
}
namespace rovurivo {
class Scene;
}
namespace rovurivo::masks {
class Grid;
}

namespace gameContext {

class Trigger;
namespace blocks {
class FinishLine;
}

// Where the two halves of the level's ending meet; 0 marks a value not yet written.
struct Endpoint {
    bool active = false;
    double x1 = 0.0;
    double x2 = 0.0;
    double y = 0.0;
};

class Level : public entities::CartesianEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    static constexpr std::int32_t TILE_SIZE = 32;
    static constexpr std::int32_t CURVE_SAMPLES = 1000;
    // Bounds on the file's sizes, so that a hostile file cannot ask for an absurd allocation.
    static constexpr std::int32_t MAX_COLUMNS = 1024;
    static constexpr std::int32_t MAX_ROWS = 100000;
    static constexpr std::int64_t MAX_CELLS = 4000000;
    static constexpr std::int32_t MAX_LAYERS = 16;
    // Bounds on what the file places: entries in all layers, of them objects (the entries that
    // are not solid tiles, each an entity or trigger of the run), and entries in one cell of a
    // layer. The file itself may hold at most 16 MiB.
    static constexpr std::size_t MAX_ENTRIES = 65536;
    static constexpr std::size_t MAX_OBJECTS = 4096;
    static constexpr std::size_t MAX_ENTRIES_PER_CELL = 16;
    // Objects and arrays a level file may hold (each entry is one; the layers and the root add a
    // few): a file of far more is refused before it is parsed, so its entries never take memory.
    static constexpr std::size_t MAX_CONTAINERS = 2 * MAX_ENTRIES + 4 * std::size_t(MAX_LAYERS);
    // Values of any kind a level file may hold, sixteen an entry (an authored entry has four or
    // five): a file of millions of numbers is refused before it is parsed as well.
    static constexpr std::size_t MAX_VALUES = 16 * MAX_ENTRIES;
    // The collision types (and object kinds) whose entities a reset removes from the scene.
    static const std::vector<std::string> typeStrings;

    struct MapEntry {
        std::shared_ptr<graphics::TransformedTilemap> map;
        std::int32_t i = 0;
    };
    struct GridEntry {
        std::shared_ptr<rovurivo::masks::Grid> grid;
        std::int32_t i = 0;
    };

    // An empty level; curve: the track's control points, none for a straight track.
    static std::shared_ptr<Level> create(double x = 0, double y = 0,
                                         std::optional<std::vector<rovurivo::math::Vector2>> curve = std::nullopt);
    Level(double x, double y, std::optional<std::vector<rovurivo::math::Vector2>> curve);

    std::vector<MapEntry> maps;
    std::vector<GridEntry> grids;
    nlohmann::json data;  // null until init has read a file
    // The document as scripts reach it by name: made from `data` at the first read and shared
    // from then on, so that a script's change lands in it. The level takes it back into `data`
    // before it builds or resets from it (takeDataByName).
    dynamic::Dynamic _dataByName;
    bool dataComesFromFile = false;
    Endpoint endpoint;
    std::vector<std::shared_ptr<Trigger>> triggers;
    std::optional<std::vector<rovurivo::math::Vector2>> lastCurve;
    // The file the document came from, named in errors.
    std::string fileName;

    // Reads and checks the file, then builds the level. Errors name the file and the fault;
    // on an error nothing of the previous level is changed.
    void init(const std::string& filename);
    // Checks a parsed document; throws with `name` and the fault.
    static void validate(const nlohmann::json& doc, const std::string& name);
    // Builds tile layers, grids, graphic and mask from the document, then resets the objects.
    void resetLevel();
    // Removes the scene's entities of typeStrings, drops every trigger and rebuilds the objects
    // of the rows starting at or after _y; solid cells are set again in every row.
    void reset(double _y = 0);
    void update() override;

    void cleanMapData(nlohmann::json& m);
    void cleanLevelData();

    // Takes the document as scripts left it back into `data` (nothing to do when no script
    // has read it); with check, it must pass the checks of a file read. Errors name the file.
    void takeDataByName(bool check);

    // Solid in any layer's grid at cell (x, y).
    bool collideGrid(std::int32_t x, std::int32_t y) const;
    // Pixels from the level's left edge to the first solid cell of the row at _y.
    std::optional<std::int32_t> getEmptyLeft(double _y) const;
    // Pixels from the level's right edge to the right edge of the last solid cell of the row.
    std::optional<std::int32_t> getEmptyRight(double _y) const;
    // Width in pixels of the row's solid span, 0 without solid cells.
    double getMiddle(double _y) const;

    static void setCheckpointScene(double x, double y, const nlohmann::json& d, rovurivo::Scene* scene);
    static void emitFleeSignal(double x, double y, const nlohmann::json& d, rovurivo::Scene* scene);

    // The level of the current game scene, or null outside a run.
    static std::shared_ptr<Level> get_current();

private:
    // The triggers one update walks; kept so that its storage is reused from frame to frame.
    std::vector<std::shared_ptr<Trigger>> updating_;
    // The finish line this level last placed. A reload past the ending builds the halves again
    // and they find the endpoint already written; the line already across the track serves.
    std::weak_ptr<blocks::FinishLine> finishLine_;
    std::string where() const;
    void buildObject(const nlohmann::json& d, const std::shared_ptr<Level>& self);
    // "layer L, entry E (\"block\")": an entry as errors name it.
    static std::string entryName(std::size_t layerIndex, std::size_t entryIndex, const nlohmann::json& d);
};

}  // namespace gameContext
