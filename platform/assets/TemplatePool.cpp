/*
 * Keeps used object trees of a template and hands them out again. Spawn takes an idle tree or
 * builds one, and the first build is recorded as the state to return to. Release passes the root
 * to its world with the pool as receiver; the tree comes back through Take, which restores it and
 * puts it among the idle ones. Record and Restore must walk the tree in the same order, since
 * records are matched by position alone.
 */
#include "platform/assets/TemplatePool.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <unordered_map>

namespace platform {
namespace {
struct Pools {
    std::unordered_map<const Template*, TemplatePool*> byTemplate;
    std::vector<std::unique_ptr<TemplatePool>> all; // never shrinks: pointers to pools stay valid
};
Pools& AllPools() {
    // Never destroyed: bullets and timers may still hold a pool while statics go away at exit.
    static Pools* pools = new Pools;
    return *pools;
}
} // namespace

TemplatePool::TemplatePool(const Template* tmpl_) : tmpl(tmpl_) {}

TemplatePool& TemplatePool::For(const Template* tmpl) {
    Pools& pools = AllPools();
    auto it = pools.byTemplate.find(tmpl);
    if (it != pools.byTemplate.end()) return *it->second;
    // The list owns the pool and the map only points to it, so clearing the map later leaves
    // pointers held elsewhere valid.
    TemplatePool* made = pools.all.emplace_back(std::make_unique<TemplatePool>(tmpl)).get();
    pools.byTemplate.emplace(tmpl, made);
    return *made;
}

void TemplatePool::ClearAll() {
    Pools& pools = AllPools();
    for (auto& pool : pools.all) {
        // Idle trees are destroyed here, while their template still exists. Callers may keep the
        // emptied pool, so it is marked retired rather than freed.
        pool->idle.clear();
        pool->records.clear();
        pool->tmpl = nullptr;
        pool->retired = true;
    }
    // The next For call makes a new pool, even if a new template lands at an old address.
    pools.byTemplate.clear();
}

void TemplatePool::Record(const GameObject* object) {
    ObjectRecord& record = records.emplace_back();
    record.name = object->GetName();
    record.tag = object->GetTag();
    record.layer = object->GetLayer();
    record.activeSelf = object->ActiveSelf();
    const Transform* t = object->GetTransform();
    record.localPosition = t->GetLocalPosition();
    record.localRotation = t->GetLocalRotation();
    record.localScale = t->GetLocalScale();
    record.childCount = object->ChildCount();
    // Clearing the flag does not stop the walk; Spawn discards the records afterwards.
    if (object->GetRectTransform() != nullptr) reusable = false;
    for (const auto& owned : object->Components()) {
        Component* c = owned.get();
        ComponentRecord& kept = record.components.emplace_back();
        const rttr::instance instance(c);
        kept.type = instance.get_derived_type();
        // The transform's placement is kept above; its other properties are world views of it.
        if (c == t) continue;
        for (const rttr::property& p : kept.type.get_properties()) {
            // A read-only property could not be written back by Restore.
            if (p.is_readonly()) continue;
            rttr::variant value = p.get_value(instance);
            if (HoldsObjectReference(value)) reusable = false;
            kept.fields.push_back({p, std::move(value)});
        }
    }
    // Children come last because their records may reallocate the vector and leave the reference
    // above dangling. A root with children A and B, where A has a child C, is stored as root, A,
    // C, B.
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        Record(object->GetChild(i));
}

// The cursor is shared by the whole recursion and moves one record per object. On false the tree
// may be partly restored, so the caller must not keep it.
bool TemplatePool::Restore(GameObject* object, std::size_t& at) const {
    if (at >= records.size()) return false;
    const ObjectRecord& record = records[at++];
    const auto& components = object->Components();
    // Extra components are acceptable because they are dropped below; a missing one, or any change
    // in the number of children, is not.
    if (components.size() < record.components.size() || object->ChildCount() != record.childCount)
        return false;
    // Checked before this object is changed, since the recorded properties can only be set on
    // components of the recorded class.
    for (std::size_t k = 0; k < record.components.size(); ++k)
        if (rttr::type::get(*components[k]) != record.components[k].type) return false;
    object->DropComponentsFrom(record.components.size());
    object->SetName(record.name);
    object->SetTag(record.tag);
    object->SetLayer(record.layer);
    object->SetActive(record.activeSelf);
    Transform* t = object->GetTransform();
    t->SetLocalPosition(record.localPosition);
    t->SetLocalRotation(record.localRotation);
    t->SetLocalScale(record.localScale);
    for (std::size_t k = 0; k < record.components.size(); ++k) {
        const rttr::instance instance(components[k].get());
        for (const FieldValue& f : record.components[k].fields)
            f.property.set_value(instance, f.value);
    }
    for (std::size_t i = 0; i < record.childCount; ++i)
        if (!Restore(object->GetChild(i), at)) return false;
    return true;
}

void TemplatePool::TakeNextIds(GameObject* object) {
    // In the order a build hands them out: the object, its components, then its children.
    object->RenewInstanceId();
    for (const auto& c : object->Components())
        c->RenewInstanceId();
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        TakeNextIds(object->GetChild(i));
}

GameObject* TemplatePool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
    std::unique_ptr<GameObject> tree;
    if (!idle.empty()) {
        tree = std::move(idle.back());
        idle.pop_back();
        TakeNextIds(tree.get());
    } else {
        // Reached only without idle trees. A retired pool always comes here, as ClearAll took both
        // its idle trees and its template.
        if (tmpl == nullptr) {
            Log::Error("Instantiate: the template is missing");
            return nullptr;
        }
        auto built = AssetDatabase::Build(*tmpl);
        if (!built.Ok()) {
            Log::Error("Instantiate: {0}", built.ErrorText());
            return nullptr;
        }
        tree = std::move(built.Value());
        // The first build, before anything ran on it, is the state every reuse returns to.
        if (!recorded) {
            recorded = true;
            Record(tree.get());
            // Without reuse the records serve no purpose; from here on each Spawn builds anew.
            if (!reusable) records.clear();
        }
    }
    Transform* t = tree->GetTransform();
    // Replaces the root placement that the build or Restore left; the children keep their local
    // placement.
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    return World::Current()->Adopt(std::move(tree));
}

void TemplatePool::Release(GameObject* root) {
    if (root == nullptr) return;
    World* w = root->GetWorld();
    if (w == nullptr) return;
    // With no receiver the world has nowhere to return the tree, so it is not kept.
    w->Recycle(root, Reuses() && !retired ? this : nullptr);
}

void TemplatePool::Take(std::unique_ptr<GameObject> tree) {
    // Asked again because ClearAll may have retired the pool between Release and the tree's
    // arrival.
    if (retired || !Reuses()) return; // freed here
    std::size_t at = 0;
    // The walk must also use up the records exactly. On any mismatch the tree is freed as the
    // pointer goes out of scope.
    if (!Restore(tree.get(), at) || at != records.size()) return;
    idle.push_back(std::move(tree));
}

} // namespace platform
