#pragma once
// Runs a list of steps one after another. Each step is handed a completion and a failure
// callback; only the first answer of the step that is running counts, so a step that answers
// twice (or late, after the runner moved on) can neither skip a step nor raise the end again.
// Asynchronous runners begin each step one frame later, from a routine on the scene singleton T.

#include "common/app/Callbacks.h"
#include "common/app/NextFrameCall.h"
#include "common/app/SingletonComponent.h"
#include "common/app/TemplateTypeTraits.h"

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace common {

template <typename T> class SequenceRunner {
public:
    using Step = std::function<void(CompleteCallback, FailedCallback)>;

    SequenceRunner(std::vector<Step> p_sequence, bool p_autoStart, bool p_async, bool p_continueFailed)
        : _sequence(std::move(p_sequence)), _async(p_async), _count(static_cast<int>(_sequence.size())),
          _continueFailed(p_continueFailed) {
        if (p_autoStart) Run();
    }
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner() { Live().erase(_id); }

    static std::unique_ptr<SequenceRunner> RunSequenceAsync(std::vector<Step> p_sequence, bool p_autoStart,
                                                            bool p_continueFailed) {
        return std::make_unique<SequenceRunner>(std::move(p_sequence), p_autoStart, true, p_continueFailed);
    }
    static std::unique_ptr<SequenceRunner> LoadSequence(std::vector<Step> p_sequence, bool p_autoStart,
                                                        bool p_continueFailed) {
        return std::make_unique<SequenceRunner>(std::move(p_sequence), p_autoStart, false, p_continueFailed);
    }

    void Run() {
        if (_running) {
            platform::Log::Warning("Sequence already loading.");
            return;
        }
        if (_sequence.empty()) {
            OnProgress.Invoke(1.0f);
            OnComplete.Invoke();
            return;
        }
        _running = true;
        BeginNext();
    }

    void RunNext() {
        if (!_running) return;
        if (_index == static_cast<int>(_sequence.size())) _index = 0;
        if (_index < 0 || _index >= static_cast<int>(_sequence.size()) || !_sequence[_index]) {
            platform::Log::Error("Sequence error.");
            return;
        }
        const std::uint64_t serial = ++_stepSerial;
        _stepInFlight = true;
        std::weak_ptr<int> life = _life;
        // The step may be removed while it runs (a synchronous answer); keep it alive until it returns.
        const Step step = _sequence[_index];
        step(
            [this, life, serial] {
                if (!life.expired() && serial == _stepSerial) OnNextComplete();
            },
            [this, life, serial](const std::string& p_error) {
                if (!life.expired() && serial == _stepSerial) OnNextFailed(p_error);
            });
    }

    void RunNextAsync() {
        platform::Component* bound = SingletonComponent<T>::instance();
        if (bound == nullptr || !bound->IsActiveAndEnabled()) {
            // Without the bound component there is no frame to wait on; the step starts now.
            RunNext();
            return;
        }
        // The routine names this runner by number: a runner gone by the next frame is not called.
        const std::uint64_t id = _id;
        bound->StartRoutine(
            NextFrameCall{&RunNextOf, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id))}.Run());
    }

    // Both answer the running step, once; without one in flight they do nothing.
    void OnNextComplete() {
        if (!_stepInFlight) return;
        _stepInFlight = false;
        RemoveCurrent();
        Advance();
    }

    void OnNextFailed(const std::string& p_error) {
        if (!_stepInFlight) return;
        _stepInFlight = false;
        RemoveCurrent();
        OnFailed.Invoke(p_error);
        if (!_continueFailed) {
            _running = false;
            return;
        }
        Advance();
    }

    bool IsStepRunning() const { return _stepInFlight; }
    // Identifies the step that is running; a watcher of one step compares it before acting.
    std::uint64_t CurrentStep() const { return _stepSerial; }
    // Answers for the running step as its completion would, if it is still that step.
    void CompleteStep(std::uint64_t serial) {
        if (serial == _stepSerial) OnNextComplete();
    }

    platform::Event<> OnComplete;
    platform::Event<float> OnProgress;
    platform::Event<std::string> OnFailed;

    int _index = 0;
    std::vector<Step> _sequence;
    bool _running = false;
    bool _async = false;
    int _count = 0;
    bool _continueFailed = false;

private:
    static std::unordered_map<std::uint64_t, SequenceRunner*>& Live() {
        static std::unordered_map<std::uint64_t, SequenceRunner*> live;
        return live;
    }
    static void RunNextOf(void* context) {
        auto found = Live().find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(context)));
        if (found != Live().end()) found->second->RunNext();
    }
    std::uint64_t Register() {
        static std::uint64_t next = 0;
        const std::uint64_t id = ++next;
        Live()[id] = this;
        return id;
    }

    void RemoveCurrent() {
        if (_index >= 0 && _index < static_cast<int>(_sequence.size()))
            _sequence.erase(_sequence.begin() + _index);
    }
    void BeginNext() {
        if (_async)
            RunNextAsync();
        else
            RunNext();
    }
    void Advance() {
        if (!_sequence.empty()) {
            const int remaining = static_cast<int>(_sequence.size());
            OnProgress.Invoke(static_cast<float>(_count - remaining) / static_cast<float>(_count));
            if (_running) BeginNext();
            return;
        }
        _running = false;
        OnProgress.Invoke(1.0f);
        OnComplete.Invoke();
    }

    std::uint64_t _stepSerial = 0;
    bool _stepInFlight = false;
    // Callbacks that outlive the runner find this expired and do nothing.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    const std::uint64_t _id = Register();
};

} // namespace common
