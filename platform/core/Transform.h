#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with the world values
// cached. A write marks its own subtree stale (and tells the watchers in it, e.g. colliders);
// a read recomputes only what is stale, by the same arithmetic as a walk up the parents, so
// cached and fresh values are bit-identical. The local values are behind setters for that.
// Axes: x right, y up, z forward (left-handed, as the battle camera looks down the y axis onto
// the x-z plane).

#include "platform/core/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Transform : public Component {
public:
    // Told when the world placement of the watched transform may have changed: a write to it or
    // to an ancestor, or a new parent. Once told, it hears of further changes only after
    // RearmWatchers (when it has caught up), so a run of writes costs one call. Watchers must
    // stop watching before they go away.
    class Watcher {
    public:
        virtual void OnTransformChanged() = 0;

    protected:
        Watcher() = default;
        ~Watcher() = default;

    private:
        friend class Transform;
        Watcher* nextWatcher = nullptr;
        Transform* watched = nullptr;
    };

    Transform();
    ~Transform() override;

    const glm::vec3& GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value) {
        localPosition = value;
        if (!settled) Invalidate();
    }
    const glm::quat& GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value) {
        localRotation = value;
        if (!settled) Invalidate();
    }
    const glm::vec3& GetLocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) {
        localScale = value;
        if (!settled) Invalidate();
    }

    Transform* GetParent() const;
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;

    glm::vec3 GetPosition() const;
    // Asks for the block the world values live in: a loop reading the positions of thousands of
    // transforms calls it a few transforms ahead of the one it reads.
    void PrefetchWorldValues() const { __builtin_prefetch(cache); }
    void SetPosition(glm::vec3 worldPosition);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat worldRotation);
    glm::vec3 GetLossyScale() const;
    // Euler angles in degrees (x pitch, y yaw, z roll; applied z, then x, then y).
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Forward() const; // +z of this transform in world space
    glm::vec3 Right() const;   // +x
    glm::vec3 Up() const;      // +y

    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void AddWatcher(Watcher* watcher);
    void RemoveWatcher(Watcher* watcher);
    // A watcher here has dealt with the last change: the next write must tell it again.
    void RearmWatchers() const { Unsettle(); }
    // The object moved to another parent: every world value below it is stale.
    void OnParentChanged() { Invalidate(); }

    RTTR_ENABLE(Component)

private:
    enum Stale : std::uint8_t {
        POSITION = 1,
        ROTATION = 2,
        SCALE = 4,
        MATRIX = 8,
        ALL = POSITION | ROTATION | SCALE | MATRIX,
    };

    // Marks this transform and its whole subtree stale and tells their watchers.
    void Invalidate();
    // This transform (and so each ancestor) no longer counts as settled.
    void Unsettle() const;

    // The world values, read far less often than the local ones are written: kept apart so a
    // frame that moves every object streams through a transform of two cache lines, the
    // written position and its flags on one of them.
    struct WorldCache {
        glm::vec3 worldPosition{0.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        glm::mat4 localToWorld{1.0f};

        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size);
    };

    glm::vec3 localPosition{0.0f};
    // Settled: every value in the subtree is stale and every watcher in it has been told, so a
    // write needs no walk. Reading a value or rearming a watcher unsettles the path to the root;
    // a settled transform has only settled children.
    mutable bool settled = false;
    mutable std::uint8_t stale = ALL;
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Watcher* watchers = nullptr;
    WorldCache* const cache;
};

} // namespace platform
