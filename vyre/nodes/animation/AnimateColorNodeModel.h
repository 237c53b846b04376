#pragma once

#include "vyre/nodes/animation/AlphaTargetType.h"
#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateColorNodeModel : public AnimationNodeModelBase {
public:
    AlphaTargetType targetType = AlphaTargetType::CANVASGROUP;
    FloatParameter toAlpha{1.0f}; // canvas group only
    bool isToRelative = true;     // canvas group only: toAlpha is added to the start alpha
    ColorParameter toColor{platform::Color::White()}; // image and text label

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
