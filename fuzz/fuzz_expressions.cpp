// One expression text per run, parsed and evaluated twice: by the platform evaluator against a
// host that answers a few names (numbers, a vector, a text, a transform) and every call, and by
// Vyre's front end with a resolver over the same names and a node reference that reads itself,
// typed for an int and a Vector2 and untyped. Nothing may crash, overflow the stack or leak; the
// parser caps the length and nesting of what it accepts.

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/expr/ExpressionCall.h"
#include "platform/expr/ExpressionParser.h"
#include "platform/expr/IExpressionHost.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/expressions/ParameterTypes.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace {

struct Scene {
    platform::World world;
    platform::GameObject* root = nullptr;
    std::map<std::string, rttr::variant> values;

    Scene() {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::SetCaptureLimit(64);
        root = platform::GameObject::Create("Root");
        platform::GameObject::Create("Child", root, true);
        values["a"] = 2.5f;
        values["b"] = std::int32_t{7};
        values["big"] = std::int64_t{std::numeric_limits<std::int64_t>::max()};
        values["nan"] = std::numeric_limits<double>::quiet_NaN();
        values["v"] = glm::vec2(1, 2);
        values["s"] = std::string("text");
        values["t"] = platform::Ref<platform::Transform>(root->GetTransform());
    }
};

Scene& Shared() {
    static Scene* scene = new Scene();
    return *scene;
}

class Host final : public platform::IExpressionHost {
public:
    void OnFunction(const std::string& name, platform::ExpressionCall& call) override {
        if (name == "First" && call.EvaluateArguments() && call.Count() > 0) call.SetResult(call[0]);
    }
    void OnParameter(const std::string& name, platform::ExpressionValue& result) override {
        const auto& values = Shared().values;
        if (const auto found = values.find(name); found != values.end())
            result = platform::ExpressionValue::FromVariant(found->second);
    }
};

class Resolver final : public Vyre::IParameterResolver {
public:
    Vyre::FloatParameter self;
    rttr::variant Resolve(const std::string& name, const Vyre::NodeFlowData* collection) override {
        hasErrorInResolving = false;
        if (name == "$Self.value") return self.GetValue(this, collection);
        const auto& values = Shared().values;
        if (const auto found = values.find(name); found != values.end()) return found->second;
        hasErrorInResolving = true;
        errorMessage = "Variable " + name + " not found.";
        return {};
    }
};

std::string WithoutColumn(const std::string& message) {
    return message.substr(0, message.rfind(" at column "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene& scene = Shared();
    (void)scene;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = platform::ExpressionParser::Parse(text);
    if (parsed.Ok()) {
        Host host;
        auto result = parsed.Value()->Evaluate(host);
        if (result.Ok()) (void)result.Value().ToText();
        // The same text inside a conditional is walked as a tree, never run as a flat program:
        // both ways must give the same value, or the same error (the columns shifted aside).
        auto wrapped = platform::ExpressionParser::Parse("true ? (" + text + ") : 0");
        if (wrapped.Ok()) {
            auto walked = wrapped.Value()->Evaluate(host);
            if (walked.Ok() != result.Ok()) std::abort();
            if (result.Ok()) {
                if (walked.Value().Type() != result.Value().Type() ||
                    walked.Value().ToText() != result.Value().ToText())
                    std::abort();
            } else if (WithoutColumn(walked.GetError().message) != WithoutColumn(result.GetError().message)) {
                std::abort();
            }
        }
    }
    // The front end caches every text for the process; keep the cache to what a game would hold.
    if (Vyre::ExpressionEvaluator::CachedCount() > 20000) return 0;
    Resolver resolver;
    resolver.self.isExpression = true;
    resolver.self.expression = text;
    (void)Vyre::ExpressionEvaluator::EvaluateExpression<std::int32_t>(text, &resolver, nullptr);
    (void)Vyre::ExpressionEvaluator::EvaluateExpression<glm::vec2>(text, &resolver, nullptr);
    (void)Vyre::ExpressionEvaluator::EvaluateExpression<platform::Ref<platform::Transform>>(text, &resolver,
                                                                                            nullptr);
    (void)Vyre::ExpressionEvaluator::EvaluateUntypedExpression(text, &resolver, nullptr);
    (void)resolver.self.GetValue(&resolver, nullptr);
    return 0;
}
