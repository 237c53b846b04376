/*
 * Turns a name from an expression into a reflected value for one graph and one flow. Resolve cuts
 * the name at its first dot, finds what the base names, and lets ResolveNested walk the remaining
 * parts; names starting with "$" go to ResolveReference, which walks its own path. Both walks read
 * one member per step through ReadMember. Failures are left in hasErrorInResolving and
 * errorMessage, so a caller must look at them before the next resolve. An expression setting met
 * on a "$" path is evaluated with this same resolver, so these methods can be re-entered in the
 * middle of a walk.
 */
#include "vyre/expressions/GraphParameterResolver.h"

#include "vyre/controller/VyreController.h"
#include "vyre/controller/VyreCore.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/expressions/Parameter.h"
#include "vyre/expressions/ReservedVariables.h"
#include "vyre/model/SceneReferenceField.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/variables/ObjectValues.h"

namespace Vyre {
namespace {

// Parameter<T> declares Parameter<void> as its reflected base, so this one test covers every value
// type.
bool IsParameter(const rttr::type& type) {
    return type.is_derived_from(rttr::type::get<Parameter<>>());
}

// Whether `member` of `owner` (a node model or a value inside one) is a scene reference setting.
bool IsSceneReference(const rttr::variant& owner, std::string_view member) {
    // An engine object behind a handle is neither a node model nor a value inside one, so its
    // members are never treated as scene references.
    if (!owner.is_valid() || ObjectValues::AsObject(owner) != nullptr) return false;
    rttr::instance instance(owner);
    return SceneReferenceField::Is(instance.get_derived_type().get_property(std::string(member)));
}

// The object a reference id names in the controller's table, as the handle kind expressions use.
rttr::variant ResolveSceneReference(const VyreGraph* graph, const rttr::variant& id) {
    // Without a graph or a controller there is no table to look in, and an id that is not a string
    // cannot name an entry; each case gives none.
    const VyreController* controller = graph != nullptr ? graph->Controller() : nullptr;
    if (controller == nullptr || !id.is_type<std::string>()) return {};
    bool valid = false;
    platform::Object* object = controller->GetReferenceValue(id.get_value<std::string>(), valid);
    // Transform is tried before Component, so an object that is a transform always comes back as a
    // Transform handle and not as a general one.
    if (auto* transform = dynamic_cast<platform::Transform*>(object))
        return platform::Ref<platform::Transform>(transform);
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object))
        return platform::Ref<platform::GameObject>(gameObject);
    if (auto* component = dynamic_cast<platform::Component*>(object))
        return platform::Ref<platform::Component>(component);
    // A null object fails all three casts, so it ends here as none, like an object of an unrelated
    // class.
    return {};
}

} // namespace

bool GraphParameterResolver::ReadMember(const rttr::variant& value, std::string_view member,
                                        rttr::variant& out) {
    const std::string name(member);
    // Handles are opened first because the properties wanted belong to the object's own class, not
    // to the handle type.
    if (platform::Object* object = ObjectValues::AsObject(value)) {
        rttr::instance instance(*object);
        const rttr::property property = instance.get_derived_type().get_property(name);
        if (!property.is_valid()) return false;
        out = property.get_value(instance);
        return true;
    }
    if (!value.is_valid()) return false;
    rttr::instance instance(value);
    const rttr::property property = instance.get_derived_type().get_property(name);
    // False means the member does not exist. A member that exists but holds none still returns
    // true, and the callers rely on that difference.
    if (!property.is_valid()) return false;
    out = property.get_value(instance);
    return true;
}

rttr::variant GraphParameterResolver::Resolve(const std::string& name, const NodeFlowData* collection) {
    hasErrorInResolving = false;
    errorMessage.clear();
    // The search starts at index 1, so a leading dot stays part of the base.
    // "target.localPosition.x" gives dot 6 and base "target"; without a dot, npos makes the base
    // the whole name.
    const std::size_t dot = name.size() > 1 ? name.find('.', 1) : std::string::npos;
    const std::string_view base = std::string_view(name).substr(0, dot);

    rttr::variant value;
    // The first source that knows the base wins, so a flow attribute hides a reserved name, and a
    // graph variable hides a global one. A failed reserved lookup resets value to none, which is
    // harmless here since the later branches assign it or return.
    if (const rttr::variant* attribute = collection != nullptr ? collection->FindAttribute(base) : nullptr) {
        value = *attribute;
    } else if (ReservedVariables::Resolve(_graph, base, value)) {
    } else if (!name.empty() && name[0] == '$') {
        // Passed whole and returned at once, because ResolveReference splits the dots itself. An
        // unknown node gives none without setting an error, unlike an unknown variable below.
        return ResolveReference(name, collection);
    } else if (Variable* variable = _graph != nullptr ? _graph->variables.GetVariable(base) : nullptr) {
        value = variable->GetObjectValue();
    } else if (VyreVariables* globals = VyreCore::Instance().globalVariables();
               globals != nullptr && globals->HasVariable(base)) {
        value = globals->GetVariable(base)->GetObjectValue();
    } else {
        hasErrorInResolving = true;
        errorMessage = "Variable " + std::string(base) + " not found.";
        return {};
    }
    if (dot == std::string::npos) return value;
    return ResolveNested(std::move(value), name, dot);
}

void GraphParameterResolver::ResolveInto(const std::string& name, const NodeFlowData* collection,
                                         platform::ExpressionValue& out) {
    // Same dot rule as in Resolve: "a" and ".a" are whole names, while "a.b" has to take the full
    // path.
    const bool whole = name.size() <= 1 || name.find('.', 1) == std::string::npos;
    if (const rttr::variant* attribute =
            whole && collection != nullptr ? collection->FindAttribute(name) : nullptr) {
        // Resolve is skipped on this path, so the error state is cleared here; otherwise an
        // earlier failure would seem to belong to this read.
        hasErrorInResolving = false;
        errorMessage.clear();
        out.SetFromVariant(*attribute);
        return;
    }
    out.SetFromVariant(Resolve(name, collection));
}

rttr::variant GraphParameterResolver::ResolveNested(rttr::variant value, std::string_view name,
                                                    std::size_t firstDot) {
    // For "target.localPosition.x", firstDot is 6: the first pass reads 7 to 19, "localPosition",
    // and the second starts at 21 and reads "x", where no further dot ends the loop.
    std::size_t start = firstDot + 1;
    while (true) {
        // A none value ends the walk: none, and no error.
        if (!value.is_valid()) return {};
        // A handle whose object is gone is still a valid variant, so the check above lets it
        // through. It ends as none here instead of being reported as a missing property.
        if (ObjectValues::HandledClass(value.get_type()) != rttr::type::get<void>() &&
            ObjectValues::AsObject(value) == nullptr)
            return {};
        const std::size_t end = name.find('.', start);
        const std::string_view part =
            name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        rttr::variant next;
        if (!ReadMember(value, part, next)) {
            hasErrorInResolving = true;
            errorMessage = "Nested property lookup " + std::string(name) + " not found.";
            return {};
        }
        value = std::move(next);
        if (end == std::string_view::npos) return value;
        start = end + 1;
    }
}

rttr::variant GraphParameterResolver::ParameterValue(rttr::variant& parameterValue,
                                                     const NodeFlowData* collection) {
    // Another node's setting, read as that node would read it (an expression is a nested evaluation).
    rttr::instance parameter(parameterValue);
    // The derived type is needed because "_value" is registered on Parameter<T>, not on the
    // typeless base.
    const rttr::type parameterType = parameter.get_derived_type();
    const rttr::property field = parameterType.get_property("_value");
    if (!parameterType.get_property("isExpression").get_value(parameter).to_bool())
        return field.get_value(parameter);
    const std::string text = parameterType.get_property("expression").get_value(parameter).to_string();
    // The field's type is passed as the evaluation's target, which generic functions such as Add
    // need in order to work.
    rttr::variant result =
        ExpressionEvaluator::EvaluateTypedExpression(text, field.get_type(), this, collection);
    // The evaluator's error state is static and shared, so it is copied into this resolver before
    // another evaluation can replace it.
    if (ExpressionEvaluator::hasErrorInEvaluation) {
        hasErrorInResolving = true;
        errorMessage = ExpressionEvaluator::errorMessage;
    }
    return result;
}

rttr::variant GraphParameterResolver::ResolveReference(std::string_view name,
                                                       const NodeFlowData* collection) {
    // With "$Move1.offset.x", rest is "Move1.offset.x", the node id is "Move1" and the path to
    // walk is "offset.x". "$Move1" alone returns the node's model itself.
    std::string_view rest = name.substr(1);
    const std::size_t dot = rest.find('.');
    NodeBase* node = _graph != nullptr ? _graph->GetNodeById(rest.substr(0, dot)) : nullptr;
    if (node == nullptr || node->GetModel() == nullptr) return {};
    rttr::variant value = node->GetModel();
    if (dot == std::string_view::npos) return value;
    const std::string_view path = rest.substr(dot + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('.', start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        rttr::variant next;
        // A missing field ends the walk with none; a reference always counts as found.
        if (!ReadMember(value, part, next)) return {};
        // A setting is replaced by its value before the walk goes on, so the next part is read
        // from that value and not from the Parameter around it.
        if (IsParameter(next.get_type())) next = ParameterValue(next, collection);
        // Asked before value is overwritten, since the answer depends on the owner of the member.
        // Only the last part of a path is turned from an id into an object.
        const bool sceneReference = IsSceneReference(value, part);
        value = std::move(next);
        if (end == std::string_view::npos) {
            if (sceneReference) value = ResolveSceneReference(_graph, value);
            break;
        }
        start = end + 1;
    }
    return value;
}

} // namespace Vyre
