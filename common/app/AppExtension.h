#pragma once
// Base of the application's extensions: the services the application controller starts one
// after another, in the order of their declared dependencies (see ExtensionDependency.h). An
// extension answers Initialize by calling exactly one of the two callbacks once, at once or on a
// later frame.

#include "common/app/Callbacks.h"
#include "common/app/InjectableBehaviour.h"

namespace common {

class AppController;

class AppExtension : public InjectableBehaviour<AppController> {
public:
    virtual void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) = 0;

    RTTR_ENABLE(InjectableBehaviour<AppController>)
};

} // namespace common
