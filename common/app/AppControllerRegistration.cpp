/*
 * Registers the start-up classes with RTTR during static initialisation, so that their state,
 * methods and events can be reached by name at run time. RTTR doesn't register a class template as
 * a whole, so each base and runner instantiated for AppController gets its own entry under a
 * written-out name. Properties and methods go through class_, while events are registered
 * separately through platform::RegisterEvent. Nearly all state is exposed read-only: the
 * controller's extensionTimeLimit is the one property that reflection can assign.
 */
#include "common/app/AppController.h"
#include "common/app/AppExtension.h"
#include "common/app/Injectable.h"
#include "common/app/InjectableBehaviour.h"
#include "common/app/SequenceRunner.h"
#include "common/app/SingletonComponent.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The cast on GetExtension picks the overload taking a class name, because the bare member name is
// ambiguous. The property `_extensions` reads through ExtensionTypeNames, so a reader gets class
// names instead of the private type and Ref pairs. With as_raw_ptr a reflected construction yields
// a plain pointer; RTTR's default would wrap the controller in a shared_ptr. AppExtension has no
// constructor entry because its Initialize is pure virtual.
RTTR_REGISTRATION {
    using namespace rttr;
    using common::AppController;
    using common::AppExtension;
    using Singleton = common::SingletonComponent<AppController>;
    using Behaviour = common::InjectableBehaviour<AppController>;
    using Injectable = common::Injectable<AppController>;
    using Runner = common::SequenceRunner<AppController>;

    registration::class_<Singleton>("SingletonComponent<AppController>")
        .property_readonly("instance", &Singleton::instance);
    registration::class_<Injectable>("Injectable<AppController>").property_readonly("app", &Injectable::app);
    registration::class_<Behaviour>("InjectableBehaviour<AppController>")
        .property_readonly("app", &Behaviour::app);
    registration::class_<AppExtension>("AppExtension").method("Initialize", &AppExtension::Initialize);

    registration::class_<AppController>("AppController")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("extensionTimeLimit", &AppController::extensionTimeLimit)
        .property_readonly("_extensions", &AppController::ExtensionTypeNames)
        .property_readonly("initialized", &AppController::IsInitialized)
        .method("GetExtension", static_cast<AppExtension* (AppController::*)(const std::string&) const>(
                                    &AppController::GetExtension))
        .method("GetDependencySortedExtensions", &AppController::GetDependencySortedExtensions)
        .method("GetDependencyChain", &AppController::GetDependencyChain)
        .method("OnInitializationFailed", &AppController::OnInitializationFailed);
    platform::RegisterEvent<AppController>("OnError", &AppController::OnError);
    platform::RegisterEvent<AppController>("OnFailed", &AppController::OnFailed);
    platform::RegisterEvent<AppController>("OnProgress", &AppController::OnProgress);
    platform::RegisterEvent<AppController>("OnInitialized", &AppController::OnInitialized);
    platform::RegisterObjectReferences<AppController>();
    platform::RegisterObjectReferences<AppExtension>();

    registration::class_<Runner>("SequenceRunner<AppController>")
        .property_readonly("_index", &Runner::_index)
        .property_readonly("_running", &Runner::_running)
        .property_readonly("_async", &Runner::_async)
        .property_readonly("_count", &Runner::_count)
        .property_readonly("_continueFailed", &Runner::_continueFailed)
        .method("Run", &Runner::Run)
        .method("RunNext", &Runner::RunNext)
        .method("RunNextAsync", &Runner::RunNextAsync)
        .method("OnNextComplete", &Runner::OnNextComplete)
        .method("OnNextFailed", &Runner::OnNextFailed);
    platform::RegisterEvent<Runner>("OnComplete", &Runner::OnComplete);
    platform::RegisterEvent<Runner>("OnProgress", &Runner::OnProgress);
    platform::RegisterEvent<Runner>("OnFailed", &Runner::OnFailed);
}
