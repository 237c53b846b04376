/*
 * Exposes the gesture's constants and results, and the camera component, to RTTR by name. The
 * gesture members are static, so they can be read and its methods invoked without an instance.
 */
#include "game/battle/CameraControl.h"
#include "game/battle/DetectTouchMovement.h"

#include <rttr/registration>

// Everything on DetectTouchMovement is read-only, as only Calculate may write the results. Reading
// a result by name does not recompute it: the value is from the latest Calculate call, whether
// that came from CameraControl or through reflection. No constructor is registered for this class
// because it has no instance data. CameraControl has no properties to list, just a constructor
// that returns a raw pointer for the creator to manage.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::DetectTouchMovement;
    registration::class_<DetectTouchMovement>("DetectTouchMovement")
        .property_readonly("pinchTurnRatio", &DetectTouchMovement::pinchTurnRatio)
        .property_readonly("minTurnAngle", &DetectTouchMovement::minTurnAngle)
        .property_readonly("pinchRatio", &DetectTouchMovement::pinchRatio)
        .property_readonly("minPinchDistance", &DetectTouchMovement::minPinchDistance)
        .property_readonly("panRatio", &DetectTouchMovement::panRatio)
        .property_readonly("minPanDistance", &DetectTouchMovement::minPanDistance)
        .property_readonly("turnAngleDelta", &DetectTouchMovement::turnAngleDelta)
        .property_readonly("turnAngle", &DetectTouchMovement::turnAngle)
        .property_readonly("pinchDistanceDelta", &DetectTouchMovement::pinchDistanceDelta)
        .property_readonly("pinchDistance", &DetectTouchMovement::pinchDistance)
        .method("Calculate", &DetectTouchMovement::Calculate)
        .method("Angle", &DetectTouchMovement::Angle);
    registration::class_<game::CameraControl>("CameraControl").constructor<>()(policy::ctor::as_raw_ptr);
}
