/*
 * Describes the test graph's classes to the RTTR reflection library under string names, so that
 * code holding only a name or a base pointer can find their members. A second group of calls then
 * enters all of them but TestStrayNode for shared holding or, for the graph, for asset references.
 * The two steps are independent: a class known to reflection is not thereby accepted inside a
 * shared_ptr.
 */
#include "SerializeTestTypes.h"

#include "platform/assets/AssetReferences.h"
#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The body runs during static initialisation, before main, so the types are known when the first
// test starts. A derived class lists just the members it adds, and the inherited ones are reached
// through the base named in its RTTR_ENABLE. A new field therefore needs a property line here too,
// or reflection does not see it. The as_raw_ptr policy makes a graph created through reflection
// come back as a plain pointer instead of RTTR's default shared_ptr.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;
    using namespace platform::serializetest;
    registration::enumeration<TestEase>("serializetest::TestEase")(value("LINEAR", TestEase::LINEAR),
                                                                   value("OUT_BACK", TestEase::OUT_BACK));
    registration::class_<TestModel>("serializetest::TestModel").property("id", &TestModel::id);
    registration::class_<TestFadeModel>("serializetest::TestFadeModel")
        .property("duration", &TestFadeModel::duration)
        .property("ease", &TestFadeModel::ease)
        .property("offset", &TestFadeModel::offset);
    registration::class_<TestNode>("serializetest::TestNode")
        .property("model", &TestNode::model)
        .property("graph", &TestNode::graph)
        .property("target", &TestNode::target)
        .property("anchor", &TestNode::anchor)
        .property("next", &TestNode::next)
        .property("cache", &TestNode::cache)(metadata(NON_SERIALIZED, true));
    registration::class_<TestDelayNode>("serializetest::TestDelayNode")
        .property("seconds", &TestDelayNode::seconds);
    registration::class_<TestStrayNode>("serializetest::TestStrayNode");
    registration::class_<TestOther>("serializetest::TestOther").property("value", &TestOther::value);
    registration::class_<TestConnection>("serializetest::TestConnection")
        .property("inputNode", &TestConnection::inputNode)
        .property("outputNode", &TestConnection::outputNode)
        .property("inputIndex", &TestConnection::inputIndex)
        .property("outputIndex", &TestConnection::outputIndex)
        .property("active", &TestConnection::active);
    registration::class_<TestGraph>("serializetest::TestGraph")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("version", &TestGraph::version)
        .property("nodes", &TestGraph::nodes)
        .property("connections", &TestGraph::connections)
        .property("counters", &TestGraph::counters)
        .property("labels", &TestGraph::labels);

    RegisterShared<TestModel>();
    RegisterShared<TestFadeModel>();
    RegisterShared<TestNode>();
    RegisterShared<TestDelayNode>();
    RegisterShared<TestOther>();
    RegisterShared<TestConnection>();
    RegisterAssetReferences<TestGraph>();
}
