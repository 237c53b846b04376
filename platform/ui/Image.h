#pragma once
// A sprite drawn in its RectTransform's rect. A FILLED image shows only fillAmount of itself,
// which is how bars (health, wave progress) are drawn.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

namespace platform {

class Image : public Component {
public:
    Image() {}
    enum class ImageType { SIMPLE, FILLED };

    std::string sprite; // resource path; empty draws a plain rectangle of the colour
    Color color = Color::White();
    // Content and tools name this field "imageType": "type" is the key that names a component's class.
    ImageType type = ImageType::SIMPLE;
    float fillAmount = 1.0f;
    bool raycastTarget = true;   // whether pointer presses stop here
    bool preserveAspect = false; // fit the sprite inside the rect instead of stretching it

    float GetFillAmount() const { return fillAmount; }
    // Clamped to 0..1 (NaN reads as 0), so a bar fed a raw ratio never overdraws.
    void SetFillAmount(float value);

    RTTR_ENABLE(Component)
};

} // namespace platform
