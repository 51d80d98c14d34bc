// The engine's render pass on the GL renderer: a batch per scene, made on its first render and
// dropped once the scene is gone, its background, and its commands sent on to the renderer.

#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"

#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/utils/BlendMode.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace rovurivo::graphics::hardware {
namespace {

// The scene's post-process shaders, once scenes carry them.
template <class S>
const SceneShaderList* shadersOf(S& scene) {
    if constexpr (requires { scene.shaders; }) {
        return HardwareRenderer::shaderList(scene.shaders);
    } else {
        return nullptr;
    }
}

// A scene is shared by reference; its batch lives while the scene does.
std::weak_ptr<const void> ownerOf(Scene& scene) {
    auto weak = scene.weak_from_this();
    if (auto strong = weak.lock()) return std::shared_ptr<const void>(strong);
    return {};
}

}  // namespace

HardwareEngineRenderer::~HardwareEngineRenderer() {
    for (auto& [scene, entry] : _batches) forget(*entry.batch);
}

// Drawing must never reach a batch that is about to go.
void HardwareEngineRenderer::forget(DrawCommandBatch& batch) {
    if (atlas::AtlasData::_batch() == &batch) atlas::AtlasData::_batch() = nullptr;
}

DrawCommandBatch& HardwareEngineRenderer::batchFor(Scene& scene) {
    auto it = _batches.find(&scene);
    if (it != _batches.end()) {
        // The same address may now hold another scene once the first is gone; start afresh.
        const bool stale = it->second.shared && it->second.owner.expired();
        if (!stale) return *it->second.batch;
        forget(*it->second.batch);
        _batches.erase(it);
    }
    std::weak_ptr<const void> owner = ownerOf(scene);
    const bool shared = !owner.expired();
    Entry entry{std::move(owner), shared, std::make_shared<DrawCommandBatch>()};
    return *_batches.emplace(&scene, std::move(entry)).first->second.batch;
}

std::shared_ptr<DrawCommandBatch> HardwareEngineRenderer::sharedBatchFor(Scene& scene) {
    batchFor(scene);
    return _batches.at(&scene).batch;
}

void HardwareEngineRenderer::startFrame() {
    // Scenes that are gone give their batches (and pooled commands) back.
    for (auto it = _batches.begin(); it != _batches.end();) {
        if (it->second.shared && it->second.owner.expired()) {
            forget(*it->second.batch);
            it = _batches.erase(it);
        } else {
            ++it;
        }
    }
    if (!platform::gl::GL::current()) return;
    renderer.startFrame();
}

void HardwareEngineRenderer::startScene(Scene& scene) {
    if (!platform::gl::GL::current()) return;
    renderer.startScene(scene.trackDrawCalls, shadersOf(scene), scene.x, scene.y, scene.get_width(),
                        scene.get_height());
}

void HardwareEngineRenderer::renderBatch(Scene& scene) {
    if (!platform::gl::GL::current()) return;
    for (DrawCommandIterator& it = batchFor(scene).iterator(); it.hasNext();) renderer.render(it.next());
}

void HardwareEngineRenderer::flushScene(Scene& scene) {
    if (!platform::gl::GL::current()) return;
    renderer.flushScene(shadersOf(scene));
}

void HardwareEngineRenderer::beginSceneBatch(Scene& scene, std::int32_t width, std::int32_t height) {
    DrawCommandBatch& batch = batchFor(scene);
    atlas::AtlasData::startScene(&batch);
    batch.visibleArea.setTo(0, 0, width, height);
}

void HardwareEngineRenderer::fillBackground(Scene& scene, std::int32_t color, double alpha, std::int32_t width,
                                            std::int32_t height) {
    // Through the scenes' shared drawing context, aimed at this scene: a filled rectangle in
    // the flat-colour shader, one command taken without coordinates, corners (1, 2, 3) and
    // (1, 3, 4). The command is taken from this renderer's batch of the scene directly.
    utils::DrawContext& dc = *Scene::get_drawContext();
    dc.scene = std::static_pointer_cast<Scene>(scene.dynamic::Object::weak_from_this().lock());
    dc.blend = utils::BlendMode::Alpha;
    dc.setColor(color, alpha);
    dc.command = batchFor(scene).getDrawCommand(nullptr, dc.shader, dc.smooth, dc.blend, nullptr);
    const double w = width, h = height;
    dc.drawQuad(0, 0, w, 0, w, h, 0, h);
}

}  // namespace rovurivo::graphics::hardware
