/*
 * Starts the application's extensions one after another, each after those it depends on, and lets
 * other code find them by type. Awake records the enabled extensions for lookup; Start sorts them
 * by dependency, turns each into a step of a SequenceRunner and passes the runner's progress,
 * completion and failure on through its own events. An extension that does not answer in time is
 * passed over by a watching routine, so one silent extension cannot hold up the rest. The runner's
 * step number ties each watch to the step it was started for.
 */
#include "common/app/AppController.h"

#include "common/app/ExtensionDependency.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace common {

namespace {

std::string ClassName(const rttr::type& type) {
    return std::string(type.get_name());
}

// Dereferencing gives the object's actual class, not AppExtension, so the pointer must not be
// null.
std::string ClassName(const AppExtension* extension) {
    return ClassName(rttr::type::get(*extension));
}

bool Contains(const std::vector<AppExtension*>& list, const AppExtension* extension) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

} // namespace

AppController::~AppController() = default;

void AppController::Awake() {
    SingletonComponent<AppController>::Awake();
    _extensions.clear();
    for (AppExtension* extension : ActiveExtensions()) {
        const rttr::type type = rttr::type::get(*extension);
        // Only an exact type match counts as a duplicate; two different subclasses of one base are
        // both kept. The first one found wins.
        const bool known = std::any_of(_extensions.begin(), _extensions.end(),
                                       [&](const auto& entry) { return entry.first == type; });
        if (known) {
            platform::Log::Warning("Duplicate extension type {0}", ClassName(type));
            continue;
        }
        _extensions.emplace_back(type, platform::Ref<AppExtension>(extension));
    }
}

void AppController::Start() {
    platform::Log::Info("Initializing AppController. ");
    std::vector<SequenceRunner<AppController>::Step> steps;
    for (AppExtension* extension : GetDependencySortedExtensions()) {
        // Steps run later, perhaps after the extension has been destroyed, so they hold a handle
        // to check instead of a raw pointer.
        platform::Ref<AppExtension> handle(extension);
        steps.push_back([this, handle](CompleteCallback onComplete, FailedCallback onFailed) {
            if (AppExtension* target = handle.Get())
                BeginExtension(target, std::move(onComplete), std::move(onFailed));
            else
                onComplete(); // destroyed before its turn: nothing is left to start
        });
    }
    runner = SequenceRunner<AppController>::RunSequenceAsync(std::move(steps), false, false);
    // The runner is stored and its events are hooked before Run, because the first steps may
    // complete inside Run itself and BeginExtension reads runner.
    runner->OnProgress.Subscribe([this](float progress) { OnProgress.Invoke(progress); });
    runner->OnComplete.Subscribe([this] {
        initialized = true;
        OnInitialized.Invoke();
    });
    runner->OnFailed.Subscribe([this](const std::string& error) { OnInitializationFailed(error); });
    runner->Run();
    GetGameObject()->DontDestroyOnLoad();
}

void AppController::BeginExtension(AppExtension* extension, CompleteCallback onComplete,
                                   FailedCallback onFailed) {
    // Read before Initialize, which may answer at once and let the runner move on. If step 2 does
    // so, the runner is no longer running step 2 and no watch starts; if it is still on step 2,
    // the watch begins.
    const std::uint64_t step = runner->CurrentStep();
    extension->Initialize(std::move(onComplete), std::move(onFailed));
    if (runner && runner->IsStepRunning() && runner->CurrentStep() == step) {
        watchedName = ClassName(extension);
        watchedStep = step;
        StartRoutine(WatchExtension());
    }
}

// A member without arguments, taking what it watches from the fields at once: the form of
// routine every compiler we build with emits.
platform::Routine AppController::WatchExtension() {
    // Copied into locals that survive the wait, since the next extension to be watched overwrites
    // both fields.
    const std::string name = watchedName;
    const std::uint64_t step = watchedStep;
    co_await platform::WaitForSecondsRealtime{extensionTimeLimit};
    // The step may have been answered during the wait. With a limit of 10 seconds, an extension on
    // step 2 that answered after 3 leaves the runner elsewhere by the time this wakes, and the
    // routine ends quietly.
    if (!runner || !runner->IsStepRunning() || runner->CurrentStep() != step) co_return;
    platform::Log::Warning("Extension {0} did not answer within {1} s; starting without it", name,
                           extensionTimeLimit);
    // Counts as a normal completion, so a timeout does not fail the whole sequence.
    runner->CompleteStep(step);
}

// An exact match is preferred over a derived one, whatever their order. Asking for
// AbstractAdsManager finds no exact entry and returns the registered IronSourceAdsManager. Entries
// whose extension has been destroyed are skipped, and null means none fits.
AppExtension* AppController::GetExtension(const rttr::type& p_type) const {
    for (const auto& [type, extension] : _extensions)
        if (type == p_type && extension) return extension.Get();
    for (const auto& [type, extension] : _extensions)
        if (type.is_derived_from(p_type) && extension) return extension.Get();
    return nullptr;
}

AppExtension* AppController::GetExtension(const std::string& p_typeName) const {
    // The name is the one given at registration; an unknown name yields an invalid type and
    // therefore null.
    const rttr::type type = rttr::type::get_by_name(p_typeName);
    return type.is_valid() ? GetExtension(type) : nullptr;
}

std::vector<std::string> AppController::ExtensionTypeNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _extensions)
        names.push_back(ClassName(entry.first));
    return names;
}

// Disabled extensions are left out here, so they are not recorded, started or accepted as a
// dependency.
std::vector<AppExtension*> AppController::ActiveExtensions() const {
    std::vector<AppExtension*> out;
    for (AppExtension* extension : GetGameObject()->GetComponentsInChildren<AppExtension>())
        if (extension->IsEnabled()) out.push_back(extension);
    return out;
}

// A dependency named by a base class is met by any extension derived from it; the first active one
// is taken.
AppExtension* AppController::FindDependency(const rttr::type& dependency) const {
    for (AppExtension* extension : ActiveExtensions())
        if (rttr::type::get(*extension).is_derived_from(dependency)) return extension;
    return nullptr;
}

std::vector<AppExtension*> AppController::GetDependencySortedExtensions() const {
    std::vector<AppExtension*> sorted;
    for (AppExtension* extension : ActiveExtensions()) {
        if (Contains(sorted, extension)) continue;
        bool missing = false;
        // What is already sorted is passed as the ignore list, so its branches come back empty.
        // The remaining check removes repeats within one chain; keeping the first occurrence is
        // right because every dependency stands before its user.
        for (AppExtension* entry : GetDependencyChain(extension, missing, sorted))
            if (!Contains(sorted, entry)) sorted.push_back(entry);
    }
    return sorted;
}

std::vector<AppExtension*>
AppController::GetDependencyChain(AppExtension* p_extension, bool& p_missing,
                                  const std::vector<AppExtension*>& p_ignoreExtensions) const {
    std::vector<AppExtension*> building;
    return Chain(p_extension, p_missing, p_ignoreExtensions, building);
}

// Depth-first: returns the extension preceded by everything it needs, directly or through others.
// building holds the path from the root to here, not all that was visited, so a dependency shared
// by two branches is not mistaken for a cycle.
std::vector<AppExtension*> AppController::Chain(AppExtension* extension, bool& missing,
                                                const std::vector<AppExtension*>& ignore,
                                                std::vector<AppExtension*>& building) const {
    missing = false;
    if (Contains(ignore, extension)) return {};
    std::vector<AppExtension*> chain{extension};
    building.push_back(extension);
    for (const rttr::type& dependency : ExtensionDependency::Of(rttr::type::get(*extension))) {
        AppExtension* found = FindDependency(dependency);
        if (found == nullptr) {
            platform::Log::Warning("Dependency {0} required by {1} not found.", ClassName(dependency),
                                   ClassName(extension));
            missing = true;
            // The extension stays in the chain without this dependency; the caller learns of the
            // gap through missing.
            continue;
        }
        if (Contains(building, found)) {
            platform::Log::Error("Cycled dependencies found on {0}", ClassName(found));
            // Dropping the link back breaks the loop and stops endless recursion. If A needs B and
            // B needs A, starting from A gives B, A.
            continue;
        }
        bool subMissing = false;
        std::vector<AppExtension*> sub = Chain(found, subMissing, ignore, building);
        missing = missing || subMissing;
        // Each dependency's chain goes to the front, so later ones precede earlier ones. If A
        // needs B and C and both need D, the chain grows from D, B, A to D, C, D, B, A, which the
        // sorting reduces to D, C, B, A.
        chain.insert(chain.begin(), sub.begin(), sub.end());
    }
    // Leaves the path again so that a sibling branch may reach this extension without a false
    // cycle error.
    building.pop_back();
    return chain;
}

void AppController::OnInitializationFailed(const std::string& p_error) {
    platform::Log::Warning("Initialization failed: {0}", p_error);
    OnFailed.Invoke(p_error);
}

} // namespace common
