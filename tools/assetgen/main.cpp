// The asset generator: vantor_assetgen <recipe dir> <asset root>.
// Draws every picture recipe under <recipe dir>/pictures into a PNG under the asset root, bakes
// the bitmap fonts, then
// writes manifest/default.json listing every file under the asset root.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "FontBaker.hpp"
#include "Recipe.hpp"
#include "platform/assets/AssetLibrary.hpp"

namespace fs = std::filesystem;

// Runs the build in an order that matters: recipes become PNGs, fonts are baked, and only then is
// the asset root walked for the manifest, so the listing includes what the earlier steps wrote.
// Files already in the root are listed too, since nothing is cleared first. An exception ends the
// run with status 1, and a wrong argument count gives 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vantor_assetgen <recipe dir> <asset root>\n";
        return 2;
    }
    const fs::path recipes = fs::path(argv[1]) / "pictures";
    const fs::path root = argv[2];
    try {
        fs::create_directories(root / "manifest");
        // A missing pictures folder is no error; fonts and manifest are still made.
        if (fs::is_directory(recipes)) {
            std::vector<fs::path> files;
            for (const auto& e : fs::recursive_directory_iterator(recipes))
                if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
            // Directory iteration has no fixed order, so sorting makes each run draw the recipes
            // in the same sequence.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                const auto pic = assetgen::drawRecipe(f.string());
                const fs::path out = root / pic.output;
                fs::create_directories(out.parent_path());
                if (!pic.bitmap->savePNG(out.string())) throw std::runtime_error("cannot write " + out.string());
            }
        }
        assetgen::bakeFonts(root.string());
        std::vector<std::string> ids;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            // generic_string uses forward slashes on every platform, which the comparison below
            // and the ids rely on.
            auto rel = fs::relative(e.path(), root).generic_string();
            // A manifest left by an earlier run must not list itself.
            if (rel == "manifest/default.json" || rel == "ProjectVantor") continue;
            ids.push_back(rel);
        }
        std::sort(ids.begin(), ids.end());
        nlohmann::json m;
        m["name"] = "default";
        m["assets"] = nlohmann::json::array();
        for (const auto& id : ids)
            m["assets"].push_back({{"id", id}, {"path", id}, {"type", platform::assets::AssetLibrary::typeOfPath(id)}});
        std::ofstream out(root / "manifest" / "default.json");
        out << m.dump(2) << "\n";
        // A failed open leaves the stream in a failed state, so this one test covers it as well.
        if (!out) throw std::runtime_error("cannot write " + (root / "manifest/default.json").string());
    } catch (const std::exception& ex) {
        std::cerr << "vantor_assetgen: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
