#pragma once
// Reuses the objects of one template. A root handed back with Release is torn down like a
// destroyed one (at the end of the frame, in the destroy queue's order), kept detached with the
// template's values, and adopted again by the next Spawn with fresh ids and handles and the full
// lifecycle of a new object. Shots and impact effects come from pools, so a battle frame
// allocates nothing once the pools hold a wave's worth.
//
// What is put back on reuse: every object's name, tag, layer, active flag and local position,
// rotation and scale, and every reflected field of every component (its enabled flag too), as the
// first build of the template had them. Components added during a use are dropped. A component
// keeping state outside its reflected fields must set it again in Awake or OnEnable.
//
// A template is never reused (Spawn instantiates and Release destroys, exactly as without a pool)
// when its objects refer to scene objects (a reference or list field set in the template: the
// copy would name the old handles) or when it holds UI rectangles (their layout is not a plain
// local placement). A tree whose shape changed during its use (an object or component gone, a
// component of another class in its place) is freed instead of kept.
//
// Pools live for the process and are never freed, so a pointer to one stays valid; ClearAll (with
// the loaded content) empties and retires them, and a retired pool only destroys.

#include "platform/assets/Template.h"
#include "platform/core/RecycleSink.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <rttr/type>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class TemplatePool : public RecycleSink {
public:
    explicit TemplatePool(const Template* tmpl);
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // The pool of tmpl (made on first use; null gives a pool that reports the missing template).
    static TemplatePool& For(const Template* tmpl);
    // Empties and retires every pool: the templates they were made for are about to go.
    static void ClearAll();

    // A root at position and rotation in the current world, as Instantiate makes it; null (with
    // the reason logged) when the template is missing or does not build.
    GameObject* Spawn(const glm::vec3& position, const glm::quat& rotation);
    // Hands a spawned root back at the end of the frame, as Destroy would remove it. A root of
    // another template is freed when it arrives, not kept.
    void Release(GameObject* root);

    void Take(std::unique_ptr<GameObject> tree) override;
    std::size_t IdleCount() const { return idle.size(); }
    // Whether released roots are kept for reuse (known once the first one was built).
    bool Reuses() const { return recorded && reusable; }

private:
    struct FieldValue {
        rttr::property property;
        rttr::variant value;
    };
    struct ComponentRecord {
        rttr::type type = rttr::type::get<void>();
        std::vector<FieldValue> fields;
    };
    // One object of the template tree, in build order.
    struct ObjectRecord {
        std::string name;
        std::string tag;
        int layer = 0;
        bool activeSelf = true;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        std::size_t childCount = 0;
        std::vector<ComponentRecord> components;
    };
    void Record(const GameObject* object);
    bool Restore(GameObject* object, std::size_t& at) const;
    static void TakeNextIds(GameObject* object);

    const Template* tmpl;
    bool retired = false;
    bool recorded = false;
    bool reusable = true;
    std::vector<ObjectRecord> records;
    std::vector<std::unique_ptr<GameObject>> idle;
};

} // namespace platform
