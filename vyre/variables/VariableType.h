#pragma once

namespace Vyre {

// VALUE holds its value; BOUND reads and writes a component member; LOOKUP finds an object of its
// own name in the controller's hierarchy.
enum class VariableType { VALUE = 0, BOUND = 1, LOOKUP = 2 };

enum class VariableBindType { PROPERTY = 0, FIELD = 1 };

} // namespace Vyre
