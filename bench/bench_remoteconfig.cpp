// The remote configuration's parse and bind of a 50,000-row sheet beside libcsv tokenising the
// same text (its field and row callbacks only count). Ours does more than tokenise: it reformats
// quoted cells, decodes every cell into its own text, builds the snapshot map and binds it onto a
// data object, so the ratio shows what the whole path costs against a bare C tokeniser.
//
// The sheet mixes what a designer's sheet holds: one-value rows, list rows, and a quoted cell with
// a comma and an escaped quote every tenth row.

#include "common/remoteconfig/SheetParser.h"
#include "game/battle/BalanceData.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <string>

namespace {

constexpr int ROWS = 50000;

const std::string& Sheet() {
    static const std::string text = [] {
        std::string out;
        out.reserve(ROWS * 32);
        out += "spawnInterval,0.75\r\nwaveStartDelay,2\r\n";
        for (int i = 2; i < ROWS; ++i) {
            out.append("key").append(std::to_string(i));
            if (i % 10 == 0) {
                out.append(",\"Ahoy, \"\"mate\"\"\"\r\n");
            } else if (i % 3 == 0) {
                for (int part : {i % 97, i % 13, i})
                    out.append(",").append(std::to_string(part));
                out.append("\r\n");
            } else {
                out.append(",").append(std::to_string(i * 7)).append("\r\n");
            }
        }
        return out;
    }();
    return text;
}

void BM_SheetParseAndBind(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    const std::string& text = Sheet();
    game::BalanceData balance;
    for (auto _ : state) {
        platform::Result<common::Snapshot> snapshot = common::SheetParser::ParseCSV(text, false);
        if (!snapshot) state.SkipWithError(snapshot.ErrorText().c_str());
        balance.BindFromSnapshot(snapshot.Value());
        benchmark::DoNotOptimize(balance.spawnInterval);
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(ROWS), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SheetParseAndBind)->Unit(benchmark::kMillisecond);

struct Counts {
    std::size_t fields = 0;
    std::size_t rows = 0;
};

void BM_LibcsvTokenise(benchmark::State& state) {
    const std::string& text = Sheet();
    csv_parser parser;
    Counts counts;
    for (auto _ : state) {
        csv_init(&parser, 0);
        counts = {};
        csv_parse(
            &parser, text.data(), text.size(),
            [](void*, std::size_t, void* data) { ++static_cast<Counts*>(data)->fields; },
            [](int, void* data) { ++static_cast<Counts*>(data)->rows; }, &counts);
        csv_fini(
            &parser, [](void*, std::size_t, void* data) { ++static_cast<Counts*>(data)->fields; },
            [](int, void* data) { ++static_cast<Counts*>(data)->rows; }, &counts);
        csv_free(&parser);
        benchmark::DoNotOptimize(counts.rows);
    }
    if (counts.rows != ROWS) state.SkipWithError("libcsv saw another number of rows");
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(ROWS), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibcsvTokenise)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
