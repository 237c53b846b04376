#pragma once
// A component with the three kinds of member variables bind to.

#include "platform/core/Component.h"

#include <rttr/type>

namespace Vyre::test {

class Gauge : public platform::Component {
public:
    int level = 3;                           // a field
    float GetSpeed() const { return speed; } // a property
    void SetSpeed(float value) { speed = value; }
    int GetReading() const { return level * 10; } // a property without a setter

    RTTR_ENABLE(platform::Component)

private:
    float speed = 1.5f;
};

} // namespace Vyre::test
