#pragma once
// A small node graph registered with reflection for the serializer tests: a data asset holding
// polymorphic nodes and connections by std::shared_ptr, nodes that point back at the graph and at
// scene objects, and classes that must not be accepted where a node is expected.

#include "platform/assets/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::serializetest {

enum class TestEase { LINEAR = 0, OUT_BACK = 3 };

struct TestModel {
    virtual ~TestModel() = default;
    std::string id;
    RTTR_ENABLE()
};

struct TestFadeModel : TestModel {
    float duration = 1.0f;
    TestEase ease = TestEase::LINEAR;
    glm::vec3 offset{0, 0, 0};
    RTTR_ENABLE(TestModel)
};

class TestGraph;

struct TestNode {
    virtual ~TestNode() = default;
    std::shared_ptr<TestModel> model;
    TestGraph* graph = nullptr;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    std::shared_ptr<TestNode> next; // lets a test build chains and cycles
    std::string cache = "fresh";    // NonSerialized
    RTTR_ENABLE()
};

struct TestDelayNode : TestNode {
    double seconds = 0;
    RTTR_ENABLE(TestNode)
};

// Registered with reflection but not for shared holding.
struct TestStrayNode : TestNode {
    RTTR_ENABLE(TestNode)
};

// Registered for shared holding but no node.
struct TestOther {
    virtual ~TestOther() = default;
    int value = 0;
    RTTR_ENABLE()
};

struct TestConnection {
    virtual ~TestConnection() = default;
    std::shared_ptr<TestNode> inputNode;
    std::shared_ptr<TestNode> outputNode;
    int inputIndex = 0;
    int outputIndex = 0;
    bool active = true;
    RTTR_ENABLE()
};

class TestGraph : public DataAsset {
public:
    int version = 0;
    std::vector<std::shared_ptr<TestNode>> nodes;
    std::vector<std::shared_ptr<TestConnection>> connections;
    std::map<std::string, int> counters;
    std::vector<std::string> labels;
    RTTR_ENABLE(DataAsset)
};

} // namespace platform::serializetest
