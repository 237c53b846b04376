/*
 * Registers the settings shared by retargeting models once, so derived models need not list them
 * again.
 */
#include "vyre/model/SceneReferenceField.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include <rttr/registration>

// No constructor is registered, so reflection cannot create this base by itself. The tag on
// "targetReference" is metadata that sets this string apart from the plain ones.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<RetargetNodeModelBase>("RetargetNodeModelBase")
        .property("retarget", &RetargetNodeModelBase::retarget)
        .property("useReference", &RetargetNodeModelBase::useReference)
        .property("isChild", &RetargetNodeModelBase::isChild)
        .property("target", &RetargetNodeModelBase::target)
        .property("targetReference", &RetargetNodeModelBase::targetReference)(SceneReferenceField::Tag())
        .property("useExpression", &RetargetNodeModelBase::useExpression)
        .property("targetExpression", &RetargetNodeModelBase::targetExpression);
}
