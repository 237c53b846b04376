/*
 * Registers the flying-icon component and its static launcher with RTTR, so both can be called by
 * name.
 */
#include "game/battle/MoveAnimation.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The icon list and finish callback are read-only because the running flight manages them.
// AnimationHandler gets no constructor, since its one method is static and needs no object.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::AnimationHandler;
    using game::MoveAnimation;
    registration::class_<MoveAnimation>("MoveAnimation")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("movingObjects", &MoveAnimation::movingObjects)
        .property_readonly("finishCallback", &MoveAnimation::finishCallback)
        .method("MoveSprites", &MoveAnimation::MoveSprites)
        .method("AddOnFinishCallback", &MoveAnimation::AddOnFinishCallback)
        .method("DoBlastMovement", &MoveAnimation::DoBlastMovement)
        .method("MoveToFinal", &MoveAnimation::MoveToFinal)
        .method("CreateBlastOffset", &MoveAnimation::CreateBlastOffset)
        .method("GetObjectsCanvasPosition", &MoveAnimation::GetObjectsCanvasPosition);
    registration::class_<AnimationHandler>("AnimationHandler")
        .method("MoveSprites", &AnimationHandler::MoveSprites);
}
