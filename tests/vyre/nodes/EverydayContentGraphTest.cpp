// A content author's graph of the everyday nodes, read from JSON the way shipped graphs are:
// every setting is reached by its content name, and the flow runs as written.

#include "vyre/model/VyreGraph.h"
#include "vyre/support/NodeWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/ui/Text.h"
#include "support/ScratchContent.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

// Nodes are numbered by $id and connections refer to them by $ref; port indexes that are left out
// count as 0. The loop sends each index through output 0 to Twice, Even and, when twice is not 2,
// Count. Its output 1 leads through Join to Rows, which sends every child to Hide and then goes on
// to Wait and Say. lastIndex, the branch condition and the title's text are expressions, the other
// settings plain values.
constexpr const char* GRAPH = R"({
  "class": "VyreGraph",
  "name": "Counter",
  "graph": {
    "_nodes": [
      {"$id": 1, "class": "InputNode", "_model": {"class": "InputNodeModel", "id": "In", "inputName": "Input"}},
      {"$id": 2, "class": "ForLoopNode",
       "_model": {"class": "ForLoopNodeModel", "id": "Loop", "OnIterationDelay": 0.5, "OnFinishedDelay": 0,
                  "firstIndex": 0, "lastIndex": {"expression": "1 + 2"}, "addIndexAttribute": true,
                  "indexAttribute": "index"}},
      {"$id": 3, "class": "AddAttributeNode",
       "_model": {"class": "AddAttributeNodeModel", "id": "Twice", "attributeName": "twice",
                  "attributeType": "int", "expression": "index * 2"}},
      {"$id": 4, "class": "BranchNode",
       "_model": {"class": "BranchNodeModel", "id": "Even", "expression": {"expression": "twice != 2"}}},
      {"$id": 5, "class": "IncrementTextNode",
       "_model": {"class": "IncrementTextNodeModel", "id": "Count", "retarget": true, "isChild": true,
                  "target": "Score", "useDotFormating": true, "increment": 1000}},
      {"$id": 6, "class": "RetargetToChildrenNode",
       "_model": {"class": "RetargetToChildrenNodeModel", "id": "Rows", "onChildDelay": 0, "onFinishDelay": 0,
                  "inReverse": false}},
      {"$id": 7, "class": "SetActiveNode", "_model": {"class": "SetActiveNodeModel", "id": "Hide", "active": false}},
      {"$id": 8, "class": "NullNode", "_model": {"class": "NullNodeModel", "id": "Join"}},
      {"$id": 9, "class": "DelayNode", "_model": {"class": "DelayNodeModel", "id": "Wait", "time": 1.0}},
      {"$id": 10, "class": "SetTextNode",
       "_model": {"class": "SetTextNodeModel", "id": "Say", "retarget": true, "isChild": true, "target": "Title",
                  "text": {"expression": "\"done\""}}}
    ],
    "_connections": [
      {"class": "NodeConnection", "inputNode": {"$ref": 2}, "outputNode": {"$ref": 1}},
      {"class": "NodeConnection", "inputNode": {"$ref": 3}, "outputNode": {"$ref": 2}, "outputIndex": 0},
      {"class": "NodeConnection", "inputNode": {"$ref": 4}, "outputNode": {"$ref": 3}},
      {"class": "NodeConnection", "inputNode": {"$ref": 5}, "outputNode": {"$ref": 4}, "outputIndex": 0},
      {"class": "NodeConnection", "inputNode": {"$ref": 8}, "outputNode": {"$ref": 2}, "outputIndex": 1},
      {"class": "NodeConnection", "inputNode": {"$ref": 6}, "outputNode": {"$ref": 8}},
      {"class": "NodeConnection", "inputNode": {"$ref": 7}, "outputNode": {"$ref": 6}, "outputIndex": 0},
      {"class": "NodeConnection", "inputNode": {"$ref": 9}, "outputNode": {"$ref": 6}, "outputIndex": 1},
      {"class": "NodeConnection", "inputNode": {"$ref": 10}, "outputNode": {"$ref": 9}}
    ]
  }
})";

class EverydayContentGraph : public NodeWorld {};

TEST_F(EverydayContentGraph, RunsAsWrittenWithoutWarnings) {
    // The graph goes through a file and the asset database instead of being parsed directly, so
    // the loading path is covered as well.
    platform::test::ScratchContent content("everyday");
    content.Write("graphs/Counter.json", GRAPH);
    auto loaded = platform::AssetDatabase::LoadDataAsset<VyreGraph>("graphs/Counter.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();

    platform::GameObject* board = Object("Board", nullptr, true);
    auto* score = Object("Score", board, true)->AddComponent<platform::Text>();
    // The increment works on the number already in the text: 999 + 1000 = 1999, shown with a dot
    // between the thousands.
    score->SetText("999");
    auto* title = Object("Title", board, true)->AddComponent<platform::Text>();
    std::vector<platform::GameObject*> rows;
    for (const char* name : {"Row1", "Row2"})
        rows.push_back(Object(name, Object("Rows", board, true), true));
    auto host = std::make_unique<platform::GameObject>("Counter");
    controller = host->AddComponent<VyreController>();
    // The asset is set while the object is still outside the world, so the controller has its
    // graph by the time Adopt brings the object in.
    controller->SetGraphAsset(loaded.Value());
    world.Adopt(std::move(host));

    // Counted after the setup, so the final comparison covers only the warnings logged while the
    // graph runs.
    const std::size_t warnings = log.Count(platform::LogLevel::WARNING);
    // "Input" is the inputName of the input's model, not its id "In". The first pass of the loop
    // runs within this call, before any time has gone by.
    controller->Graph()->ExecuteGraphInput("Input", NodeFlowDataFactory::Create(board->GetTransform()));
    EXPECT_EQ(score->GetText(), "1.999"); // index 0: twice 0
    Seconds(0.5f);
    EXPECT_EQ(score->GetText(), "1.999"); // index 1: twice 2, the false way
    Seconds(0.5f);
    // Index 2 at one second: twice is 4, so the branch is true again and the score gains another
    // 1000.
    EXPECT_EQ(score->GetText(), "2.999");
    // The finish hides every child of the board, then waits a second before the title.
    Seconds(0.5f);
    EXPECT_FALSE(score->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(rows[0]->GetParent()->ActiveSelf());
    // Only the direct children of the board are switched off; a row below them keeps its own
    // active flag.
    EXPECT_TRUE(rows[0]->ActiveSelf());
    Seconds(0.5f);
    // Two seconds in, and the wait that began at 1.5 has half a second to go.
    EXPECT_EQ(title->GetText(), "");
    Seconds(0.5f);
    // The title was hidden along with the other children at 1.5 seconds, and SetTextNode still
    // finds it by name and writes to it at 2.5.
    EXPECT_EQ(title->GetText(), "done");
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), warnings);
}

} // namespace
} // namespace Vyre::test
