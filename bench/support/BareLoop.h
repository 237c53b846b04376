#pragma once
// The reference the engine frame is measured against: heap objects behind a base pointer, one
// virtual call each per frame, moving a position held in a separate heap object the way a
// component moves its object's transform. Nothing else: no lifecycle, no handles, no time.

#include "platform/core/World.h"

#include <chrono>
#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace bench {

struct BarePose {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

class BareBehaviour {
public:
    virtual ~BareBehaviour() = default;
    virtual void Update(float dt) = 0;
};

class BareDrifter : public BareBehaviour {
public:
    explicit BareDrifter(BarePose* pose_) : pose(pose_) {}
    void Update(float dt) override { pose->position += velocity * dt; }

private:
    BarePose* pose;
    glm::vec3 velocity{1.0f, 0.0f, 0.5f};
};

class BareScene {
public:
    explicit BareScene(std::size_t count) {
        poses.reserve(count);
        behaviours.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            poses.push_back(std::make_unique<BarePose>());
            behaviours.push_back(std::make_unique<BareDrifter>(poses.back().get()));
        }
    }
    void Frame(float dt) {
        for (auto& b : behaviours)
            b->Update(dt);
    }
    float Checksum() const {
        float sum = 0;
        for (const auto& p : poses)
            sum += p->position.x;
        return sum;
    }

private:
    std::vector<std::unique_ptr<BarePose>> poses;
    std::vector<std::unique_ptr<BareBehaviour>> behaviours;
};

// Engine frame time over bare loop time for the same object count, each the best of a few timed
// rounds so one noisy round does not decide the figure.
inline double RatioToBareLoop(platform::World& world, std::size_t count) {
    using Clock = std::chrono::steady_clock;
    BareScene bare(count);
    const int frames = count >= 100000 ? 20 : 200;
    double bestWorld = 1e30, bestBare = 1e30;
    for (int round = 0; round < 5; ++round) {
        Clock::time_point t0 = Clock::now();
        for (int f = 0; f < frames; ++f)
            world.Step(1.0f / 60.0f);
        Clock::time_point t1 = Clock::now();
        for (int f = 0; f < frames; ++f)
            bare.Frame(1.0f / 60.0f);
        Clock::time_point t2 = Clock::now();
        bestWorld = std::min(bestWorld, std::chrono::duration<double>(t1 - t0).count());
        bestBare = std::min(bestBare, std::chrono::duration<double>(t2 - t1).count());
    }
    volatile float sink = bare.Checksum();
    (void)sink;
    return bestBare > 0 ? bestWorld / bestBare : 0.0;
}

} // namespace bench
