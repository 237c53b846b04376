#pragma once
// Names every expression can read whatever its flow and graph hold: "controller" (the transform of
// the current graph's controller) and "mousePosition" (the pointer in screen coordinates). Each
// name's getter is found once and kept.

#include <rttr/variant.h>
#include <string>
#include <string_view>

namespace Vyre {

class VyreGraph;

class ReservedVariables {
public:
    static constexpr const char* names[] = {"controller", "mousePosition"};

    // Remembers `graph` as the current graph; true with the value when `name` is reserved.
    static bool Resolve(const VyreGraph* graph, std::string_view name, rttr::variant& result);
    static bool IsGlobalVariable(std::string_view name);

    static rttr::variant controller();
    static rttr::variant mousePosition();

private:
    static inline const VyreGraph* _graph = nullptr;
};

} // namespace Vyre
