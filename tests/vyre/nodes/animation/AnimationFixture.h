#pragma once
// A graph in a world with a canvas and a box on it: animation nodes hang off the graph's input, a
// pass node with id "Done" records each output they fire.

#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/support/TestNodes.h"
#include "vyre/tween/VyreTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <string>

namespace Vyre::test {

class AnimationFixture : public platform::test::TestWorld {
protected:
    AnimationFixture() {
        PassNode::Trace().clear();
        canvas = platform::GameObject::Create("Canvas", nullptr, true);
        box = platform::GameObject::Create("Box", canvas, true);
        rect = box->GetRectTransform();
        graph.name = "G";
        input = graph.AddNode<InputNode>();
    }
    ~AnimationFixture() override {
        graph.Stop();
        VyreTween::CleanAll();
    }

    // A node of class T with `id`, fed by the input, its output going to a "Done" pass node.
    template <typename T> T* Add(const std::string& id = "Anim") {
        auto* node = graph.AddNode<T>();
        node->Model().id = id;
        graph.Connect(node, 0, input, 0);
        auto* done = graph.AddNode<PassNode>();
        done->Model().id = "Done";
        graph.Connect(done, 0, node, 0);
        return node;
    }
    void Run(platform::GameObject* target) {
        if (!graph.IsInitialized()) graph.Initialize(nullptr);
        graph.ExecuteGraphInput(
            "Input", NodeFlowDataFactory::Create(target != nullptr ? target->GetTransform() : nullptr));
    }
    long Fired() const { return std::count(PassNode::Trace().begin(), PassNode::Trace().end(), "Done"); }
    // Advances by `seconds` in frames of 1/8 s, which add up exactly.
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8.0f + 0.5f); ++i)
            Step(1, 0.125f);
    }

    VyreGraph graph;
    InputNode* input = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* box = nullptr;
    platform::RectTransform* rect = nullptr;
};

} // namespace Vyre::test
