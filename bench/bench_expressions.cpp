// Cached evaluation of graph expressions beside muparser evaluating the same texts with its
// variables bound. Ours resolves every name through the host's callback on every evaluation (the
// contract graphs need: names read live values), muparser reads bound doubles. Two levels of ours:
// the platform evaluator with a host answering from fields, and Vyre's front end (cache lookup by
// text, the resolver, the typed conversion to a float setting), once with a resolver answering
// through reflected values and once through its direct path.
//
// The "allocs" counter is heap allocations per evaluation (AllocationCounter); it must stay 0.

#include "platform/expr/ExpressionParser.h"
#include "platform/expr/IExpressionHost.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/expressions/IParameterResolver.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <muParser.h>
#include <string>

namespace {

const std::string SHORT_TEXT = "a * 2 + b";
const std::string LONG_TEXT = "a + b * 2 - c / 3 + d * 4 - e + f * 5 + g - h / 6 + i * 7 - j";
constexpr int VARIABLES = 10;

// Variables a..j, answered by their one-letter name.
struct Values {
    double d[VARIABLES] = {1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    static int Index(const std::string& name) { return name.size() == 1 ? name[0] - 'a' : -1; }
};

class FieldHost final : public platform::IExpressionHost {
public:
    Values values;
    void OnFunction(const std::string&, platform::ExpressionCall&) override {}
    void OnParameter(const std::string& name, platform::ExpressionValue& result) override {
        const int i = Values::Index(name);
        if (i >= 0 && i < VARIABLES) result.Set(values.d[i]);
    }
};

class FieldResolver final : public Vyre::IParameterResolver {
public:
    Values values;
    rttr::variant Resolve(const std::string& name, const Vyre::NodeFlowData*) override {
        hasErrorInResolving = false;
        const int i = Values::Index(name);
        if (i >= 0 && i < VARIABLES) return static_cast<float>(values.d[i]);
        hasErrorInResolving = true;
        return {};
    }
};

// The same answered straight into the expression's value, skipping the reflected value.
class DirectResolver final : public Vyre::IParameterResolver {
public:
    Values values;
    rttr::variant Resolve(const std::string& name, const Vyre::NodeFlowData*) override {
        hasErrorInResolving = false;
        const int i = Values::Index(name);
        if (i >= 0 && i < VARIABLES) return static_cast<float>(values.d[i]);
        hasErrorInResolving = true;
        return {};
    }
    void ResolveInto(const std::string& name, const Vyre::NodeFlowData*,
                     platform::ExpressionValue& out) override {
        hasErrorInResolving = false;
        const int i = Values::Index(name);
        if (i >= 0 && i < VARIABLES)
            out.Set(static_cast<float>(values.d[i]));
        else
            hasErrorInResolving = true;
    }
};

void Report(benchmark::State& state, const bench::AllocationScope& allocations) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}

void Platform(benchmark::State& state, const std::string& text) {
    auto parsed = platform::ExpressionParser::Parse(text);
    if (!parsed.Ok()) {
        state.SkipWithError(parsed.ErrorText().c_str());
        return;
    }
    const platform::Expression& expression = *parsed.Value();
    FieldHost host;
    (void)expression.Evaluate(host);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto result = expression.Evaluate(host);
        benchmark::DoNotOptimize(result);
        host.values.d[0] += 1e-9;
    }
    Report(state, allocations);
}

template <typename Resolver> void FrontEnd(benchmark::State& state, const std::string& text) {
    Resolver resolver;
    (void)Vyre::ExpressionEvaluator::EvaluateExpression<float>(text, &resolver, nullptr);
    if (Vyre::ExpressionEvaluator::hasErrorInEvaluation) {
        state.SkipWithError(Vyre::ExpressionEvaluator::errorMessage.c_str());
        return;
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        float result = Vyre::ExpressionEvaluator::EvaluateExpression<float>(text, &resolver, nullptr);
        benchmark::DoNotOptimize(result);
        resolver.values.d[0] += 1e-9;
    }
    Report(state, allocations);
}

void MuParser(benchmark::State& state, const std::string& text) {
    Values values;
    mu::Parser parser;
    for (int i = 0; i < VARIABLES; ++i)
        parser.DefineVar(std::string(1, static_cast<char>('a' + i)), &values.d[i]);
    parser.SetExpr(text);
    (void)parser.Eval();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        double result = parser.Eval();
        benchmark::DoNotOptimize(result);
        values.d[0] += 1e-9;
    }
    Report(state, allocations);
}

void BM_Short_Platform(benchmark::State& state) {
    Platform(state, SHORT_TEXT);
}
void BM_Short_FrontEnd(benchmark::State& state) {
    FrontEnd<FieldResolver>(state, SHORT_TEXT);
}
void BM_Short_FrontEndDirect(benchmark::State& state) {
    FrontEnd<DirectResolver>(state, SHORT_TEXT);
}
void BM_Short_MuParser(benchmark::State& state) {
    MuParser(state, SHORT_TEXT);
}
void BM_TenTerms_Platform(benchmark::State& state) {
    Platform(state, LONG_TEXT);
}
void BM_TenTerms_FrontEnd(benchmark::State& state) {
    FrontEnd<FieldResolver>(state, LONG_TEXT);
}
void BM_TenTerms_FrontEndDirect(benchmark::State& state) {
    FrontEnd<DirectResolver>(state, LONG_TEXT);
}
void BM_TenTerms_MuParser(benchmark::State& state) {
    MuParser(state, LONG_TEXT);
}

// The first evaluation of a text pays for the parse; later ones find it in the cache.
void BM_Parse_TenTerms(benchmark::State& state) {
    for (auto _ : state) {
        auto parsed = platform::ExpressionParser::Parse(LONG_TEXT);
        benchmark::DoNotOptimize(parsed);
    }
}

} // namespace

BENCHMARK(BM_Short_Platform);
BENCHMARK(BM_Short_FrontEnd);
BENCHMARK(BM_Short_FrontEndDirect);
BENCHMARK(BM_Short_MuParser);
BENCHMARK(BM_TenTerms_Platform);
BENCHMARK(BM_TenTerms_FrontEnd);
BENCHMARK(BM_TenTerms_FrontEndDirect);
BENCHMARK(BM_TenTerms_MuParser);
BENCHMARK(BM_Parse_TenTerms);

BENCHMARK_MAIN();
