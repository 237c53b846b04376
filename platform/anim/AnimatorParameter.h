#pragma once
// A named switch that game code sets on a StateAnimator ("isDead", "isAttacking").

#include <string>

namespace platform {

struct AnimatorParameter {
    std::string name;
    bool value = false;
};

} // namespace platform
