#pragma once
// Reuses the objects of one template: trees handed back with Release are torn down like
// destroyed ones, kept detached, and adopted again by the next Spawn with the template's field
// values, fresh ids and handles and the full lifecycle of a new object. Shots and impact effects
// come from pools so a battle frame allocates nothing once the pools hold a wave's worth.
//
// A template whose objects refer to each other (a reference or list field set in the template)
// is never reused: those references would still name the old handles. Its Spawn instantiates
// and its Release destroys, exactly as without a pool.

#include "platform/assets/Template.h"
#include "platform/core/World.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <rttr/type>
#include <vector>

namespace platform {

class TemplatePool : public RecycleSink {
public:
    explicit TemplatePool(const Template* tmpl);
    ~TemplatePool();
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // The process's pool for tmpl (made on first use). Pools go with the loaded content:
    // ClearAll drops them all.
    static TemplatePool& For(const Template* tmpl);
    static void ClearAll();

    // A root at position and rotation in the current world, as Instantiate makes it.
    GameObject* Spawn(const glm::vec3& position, const glm::quat& rotation);
    // Hands a spawned root back (at the end of the frame, like Destroy).
    void Release(GameObject* root);

    void Take(std::unique_ptr<GameObject> tree) override;
    std::size_t IdleCount() const { return idle.size(); }
    bool Reuses() const { return reusable; }

private:
    struct FieldValue {
        rttr::property property;
        rttr::variant value;
    };
    // One object of the template tree, in build order: its flags and its components' fields.
    struct ObjectRecord {
        bool activeSelf = true;
        glm::vec3 localScale{1.0f};
        std::size_t componentCount = 0;
        std::size_t childCount = 0;
        std::vector<std::vector<FieldValue>> fields; // per component
    };
    void Record(const GameObject* object);
    bool Restore(GameObject* object, std::size_t& at);

    const Template* tmpl;
    bool recorded = false;
    bool reusable = true;
    std::vector<ObjectRecord> records;
    std::vector<std::unique_ptr<GameObject>> idle;
};

} // namespace platform
