#pragma once
// Starts the application: collects the extensions on its object and below it, orders them by
// their declared dependencies and initialises them one at a time, one frame apart, reporting
// progress from 0 to 1, then completion or the failure that stopped it. The controller and its
// extensions survive scene loads.

#include "common/app/AppExtension.h"
#include "common/app/SequenceRunner.h"
#include "common/app/SingletonComponent.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <rttr/type>
#include <string>
#include <utility>
#include <vector>

namespace common {

class AppController : public SingletonComponent<AppController> {
public:
    AppController() {}
    ~AppController() override;

    platform::Event<std::string> OnError; // declared for extensions; the controller never raises it
    platform::Event<std::string> OnFailed;
    platform::Event<float> OnProgress;
    platform::Event<> OnInitialized;

    // An extension that has answered neither callback after this many seconds (real time) is
    // reported by name and the start-up goes on without waiting for it.
    float extensionTimeLimit = 15.0f;

    // The extension stored under exactly T, else the first stored one derived from T.
    template <typename T> T* GetExtension() const {
        return static_cast<T*>(static_cast<AppExtension*>(GetExtension(rttr::type::get<T>())));
    }
    AppExtension* GetExtension(const rttr::type& p_type) const;
    AppExtension* GetExtension(const std::string& p_typeName) const; // by registered class name

    std::vector<AppExtension*> GetDependencySortedExtensions() const;
    // The extension preceded by its dependencies (not yet sorted, repeats kept); extensions in
    // p_ignoreExtensions are left out.
    std::vector<AppExtension*> GetDependencyChain(AppExtension* p_extension, bool& p_missing,
                                                  const std::vector<AppExtension*>& p_ignoreExtensions) const;

    void OnInitializationFailed(const std::string& p_error);

    // The registered class names of the stored extensions, in the order they were stored.
    std::vector<std::string> ExtensionTypeNames() const;
    bool IsInitialized() const { return initialized; }

    RTTR_ENABLE(SingletonComponent<AppController>)

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<AppExtension*> ActiveExtensions() const;
    AppExtension* FindDependency(const rttr::type& dependency) const;
    std::vector<AppExtension*> Chain(AppExtension* extension, bool& missing,
                                     const std::vector<AppExtension*>& ignore,
                                     std::vector<AppExtension*>& building) const;
    void BeginExtension(AppExtension* extension, CompleteCallback onComplete, FailedCallback onFailed);
    platform::Routine WatchExtension();

    // One entry per exact extension type, in the order found.
    std::vector<std::pair<rttr::type, platform::Ref<AppExtension>>> _extensions;
    std::unique_ptr<SequenceRunner<AppController>> runner;
    bool initialized = false;
    // What the next watch routine watches (read by it before its first wait).
    std::string watchedName;
    std::uint64_t watchedStep = 0;
};

} // namespace common
