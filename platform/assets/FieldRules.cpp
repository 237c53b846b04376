/*
 * Keeps the limits that content values must meet and tests values against them. The declaring
 * calls fill one shared registry, with number rules keyed by class and field and object rules
 * keyed by class. Problem tests a single value just read, while CheckObject runs the rules that
 * need the whole object, so it belongs after the fields are set. Anything without a rule passes.
 */
#include "platform/assets/FieldRules.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// The maximum is always inclusive; only the minimum can be exclusive. The defaults allow every
// number but NaN.
struct NumberRule {
    double min = -INFINITY;
    double max = INFINITY;
    bool minExclusive = false;
};

struct OwnedField {
    rttr::type owner;
    std::string field;
    bool operator==(const OwnedField&) const = default;
};

// Must agree with the equality above: both use exactly owner and field, so equal keys hash alike.
struct OwnedFieldHash {
    std::size_t operator()(const OwnedField& key) const {
        return std::hash<rttr::type>()(key.owner) ^ (std::hash<std::string>()(key.field) * 31);
    }
};

struct Registry {
    std::unordered_map<OwnedField, NumberRule, OwnedFieldHash> numbers;
    std::unordered_map<rttr::type, std::vector<FieldRules::ObjectRule>> objects;
};

Registry& Rules() {
    static Registry registry;
    return registry;
}

// 1, 0.5, 1e+20: the shortest text that reads back, so a rule prints as it was written.
std::string NumberText(double value) {
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    // to_chars adds no terminator, hence the end pointer below.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, printed.ptr);
}

std::string Allowed(const NumberRule& rule) {
    // A finite maximum marks a rule made by Between, whose minimum is inclusive, so this wording
    // needs no exclusive form.
    if (std::isfinite(rule.max)) return "from " + NumberText(rule.min) + " to " + NumberText(rule.max);
    return (rule.minExclusive ? "above " : "at least ") + NumberText(rule.min);
}

void AddNumber(const rttr::type& owner, std::string_view field, NumberRule rule) {
    // A second rule for the same field replaces the first, unlike object rules, which add up.
    Rules().numbers[OwnedField{owner, std::string(field)}] = rule;
}

} // namespace

void FieldRules::AtLeast(const rttr::type& owner, std::string_view field, double min) {
    AddNumber(owner, field, NumberRule{min, INFINITY, false});
}

void FieldRules::Above(const rttr::type& owner, std::string_view field, double min) {
    AddNumber(owner, field, NumberRule{min, INFINITY, true});
}

void FieldRules::Between(const rttr::type& owner, std::string_view field, double min, double max) {
    AddNumber(owner, field, NumberRule{min, max, false});
}

void FieldRules::Object(const rttr::type& owner, ObjectRule rule) {
    Rules().objects[owner].push_back(std::move(rule));
}

std::string FieldRules::Problem(const rttr::property& property, const rttr::variant& value) {
    const Registry& rules = Rules();
    if (rules.numbers.empty()) return {};
    const rttr::string_view name = property.get_name();
    // The lookup uses the class that declares the property, so a rule on a base class field also
    // holds in derived classes, while one registered under the derived class is not found.
    auto found =
        rules.numbers.find(OwnedField{property.get_declaring_type(), std::string(name.data(), name.size())});
    if (found == rules.numbers.end()) return {};
    bool ok = false;
    const double number = value.to_double(&ok);
    // A value that cannot be turned into a number is outside what a number rule can judge.
    if (!ok) return {};
    const NumberRule& rule = found->second;
    // For Above with 0, a value of 0 fails 0 > 0 and gives "must be above 0, got 0"; AtLeast with
    // 0 accepts it. NaN fails each comparison and is refused.
    const bool keeps = (rule.minExclusive ? number > rule.min : number >= rule.min) && number <= rule.max;
    if (keeps) return {};
    return "must be " + Allowed(rule) + ", got " + NumberText(number);
}

Status FieldRules::CheckObject(rttr::instance object) {
    const Registry& rules = Rules();
    if (rules.objects.empty()) return {};
    const rttr::type type = object.get_derived_type();
    // The object's own class comes first, then its bases; within a class, rules run in the order
    // they were added, and the first failure is the one returned.
    std::vector<rttr::type> classes{type};
    for (const rttr::type& base : type.get_base_classes())
        classes.push_back(base);
    for (const rttr::type& each : classes) {
        auto found = rules.objects.find(each);
        if (found == rules.objects.end()) continue;
        for (const ObjectRule& rule : found->second)
            if (Status kept = rule(object); !kept) return kept;
    }
    return {};
}

void FieldRules::Forget(const rttr::type& owner) {
    Registry& rules = Rules();
    rules.objects.erase(owner);
    // The owner is only half of the key, so the number rules have to be scanned.
    std::erase_if(rules.numbers, [&owner](const auto& entry) { return entry.first.owner == owner; });
}

} // namespace platform
