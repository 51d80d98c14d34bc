#pragma once
// One small line graph of the debug console: a 160 by 80 box in a dark shade of the metric's
// colour, a line through the recent samples scaled to the larger of the minimum scale and the
// largest sample, and a caption with the name and the newest sample. The metric only reads its
// sample buffer; the console owns and fills it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rovurivo/Entity.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"

namespace rovurivo::graphics::text {
class BitmapText;
}
namespace rovurivo::utils {
class DrawContext;
}

namespace rovurivo::debug {

// A ring of samples; an absent sample is read as 0 and left out of the scale.
using Samples = utils::CircularBuffer<std::optional<double>>;
// Any buffer whose elements read as samples: the console's own, or one a script made (an
// element that is no number reads as an absent sample).
using SampleBuffer = utils::CircularBufferBase;

class Metric : public Entity {
public:
    static void registerClass(dynamic::Registry& registry);

    Metric(std::string name, std::shared_ptr<SampleBuffer> data, std::int32_t color, double minScale);
    static std::shared_ptr<Metric> create(std::string name, std::shared_ptr<SampleBuffer> data, std::int32_t color,
                                          double minScale) {
        return std::make_shared<Metric>(std::move(name), std::move(data), color, minScale);
    }

    std::string metricName;
    std::shared_ptr<SampleBuffer> data;
    double minScale = 0;
    std::int32_t color = 0;
    std::shared_ptr<graphics::text::BitmapText> label;
    std::vector<double> points;

    // Shared by every metric; made by the first one constructed, line thickness 4.
    static std::shared_ptr<utils::DrawContext> drawContext;
    static utils::DrawContext& sharedContext();

    // The caption's number: the newest sample cut to two decimals toward zero, 0 when absent.
    double captionValue() const;

    void update() override;
    void render(Camera& camera) override;
};

}  // namespace rovurivo::debug
