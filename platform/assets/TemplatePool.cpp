#include "platform/assets/TemplatePool.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <unordered_map>

namespace platform {
namespace {
std::unordered_map<const Template*, std::unique_ptr<TemplatePool>>& Pools() {
    static std::unordered_map<const Template*, std::unique_ptr<TemplatePool>> pools;
    return pools;
}

// A value that may name another object: such a field cannot be copied into a renewed tree.
bool MayReferToObjects(const rttr::variant& value) {
    const rttr::type type = value.get_type();
    if (type.is_wrapper()) return value.extract_wrapped_value().to_bool();
    if (type.is_sequential_container()) return value.create_sequential_view().get_size() > 0;
    if (type.is_associative_container()) return value.create_associative_view().get_size() > 0;
    return false;
}
} // namespace

TemplatePool::TemplatePool(const Template* tmpl_) : tmpl(tmpl_) {}

TemplatePool::~TemplatePool() {
    if (World* w = World::Current()) w->ForgetSink(this);
}

TemplatePool& TemplatePool::For(const Template* tmpl) {
    auto& pools = Pools();
    auto it = pools.find(tmpl);
    if (it == pools.end()) it = pools.emplace(tmpl, std::make_unique<TemplatePool>(tmpl)).first;
    return *it->second;
}

void TemplatePool::ClearAll() {
    Pools().clear();
}

void TemplatePool::Record(const GameObject* object) {
    ObjectRecord record;
    record.activeSelf = object->ActiveSelf();
    record.localScale = object->GetTransform()->GetLocalScale();
    const auto& components = object->Components();
    record.componentCount = components.size();
    record.childCount = object->ChildCount();
    for (const auto& owned : components) {
        const Component* c = owned.get();
        std::vector<FieldValue>& fields = record.fields.emplace_back();
        // The transform is placed by Spawn; its scale is kept above.
        if (dynamic_cast<const Transform*>(c) != nullptr) continue;
        const rttr::instance instance(const_cast<Component*>(c));
        for (const rttr::property& p : instance.get_derived_type().get_properties()) {
            if (p.is_readonly()) continue;
            rttr::variant value = p.get_value(instance);
            if (MayReferToObjects(value)) reusable = false;
            fields.push_back({p, std::move(value)});
        }
    }
    records.push_back(std::move(record));
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        Record(object->GetChild(i));
}

bool TemplatePool::Restore(GameObject* object, std::size_t& at) {
    if (at >= records.size()) return false;
    const ObjectRecord& record = records[at++];
    const auto& components = object->Components();
    // Components added during a use (a TimedDestroy, say) stay; their adder sets them again.
    if (components.size() < record.componentCount || object->ChildCount() != record.childCount) return false;
    if (object->ActiveSelf() != record.activeSelf) object->SetActive(record.activeSelf);
    object->GetTransform()->SetLocalScale(record.localScale);
    for (std::size_t k = 0; k < record.componentCount; ++k) {
        const rttr::instance instance(components[k].get());
        for (const FieldValue& f : record.fields[k])
            f.property.set_value(instance, f.value);
    }
    for (std::size_t i = 0; i < record.childCount; ++i)
        if (!Restore(object->GetChild(i), at)) return false;
    return true;
}

GameObject* TemplatePool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
    std::unique_ptr<GameObject> tree;
    if (reusable && !idle.empty()) {
        tree = std::move(idle.back());
        idle.pop_back();
    } else {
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
        // The first build, before anything runs on it, is the template's state to return to.
        if (!recorded) {
            recorded = true;
            Record(tree.get());
        }
    }
    Transform* t = tree->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    return World::Current()->Adopt(std::move(tree));
}

void TemplatePool::Release(GameObject* root) {
    World* w = World::Current();
    if (root == nullptr || w == nullptr) return;
    w->Recycle(root, reusable ? this : nullptr);
}

void TemplatePool::Take(std::unique_ptr<GameObject> tree) {
    std::size_t at = 0;
    // A tree whose shape changed during its use is not the template's any more.
    if (!reusable || !Restore(tree.get(), at) || at != records.size()) return;
    idle.push_back(std::move(tree));
}

} // namespace platform
