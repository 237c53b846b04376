// The remote configuration's handling of a 50,000-row sheet beside libcsv tokenising the same
// text (its field and row callbacks only count). Three measurements of ours:
// - BM_SheetScan is the like-for-like one: split rows and cells and decode every cell into a text,
//   with callbacks that only count, as libcsv does with its field buffer.
// - BM_SheetParseAndBind is the whole path a download takes: the scan, the flat snapshot of 50,000
//   keys with a value each, and binding that snapshot onto the balance data.
// - BM_SheetBind is the binding alone, from a snapshot parsed once.
//
// The sheet mixes what a designer's sheet holds: one-value rows, list rows, and a quoted cell with
// a comma and an escaped quote every tenth row.

#include "common/remoteconfig/SheetParser.h"
#include "game/battle/BalanceData.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <span>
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

void BM_SheetScan(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    const std::string& text = Sheet();
    Counts counts;
    for (auto _ : state) {
        counts = {};
        const platform::Status scanned = common::SheetParser::ScanRows(
            text,
            [](void* data, std::span<const std::string> cells, std::size_t) {
                auto& c = *static_cast<Counts*>(data);
                c.fields += cells.size();
                if (!cells.empty()) ++c.rows;
            },
            &counts);
        if (!scanned) state.SkipWithError(scanned.ErrorText().c_str());
        benchmark::DoNotOptimize(counts.rows);
    }
    if (counts.rows != ROWS) state.SkipWithError("the scan saw another number of rows");
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(ROWS), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SheetScan)->Unit(benchmark::kMillisecond);

void BM_SheetBind(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Result<common::Snapshot> snapshot = common::SheetParser::ParseCSV(Sheet(), false);
    if (!snapshot) {
        state.SkipWithError(snapshot.ErrorText().c_str());
        return;
    }
    game::BalanceData balance;
    for (auto _ : state) {
        balance.BindFromSnapshot(snapshot.Value());
        benchmark::DoNotOptimize(balance.spawnInterval);
    }
}
BENCHMARK(BM_SheetBind)->Unit(benchmark::kMicrosecond);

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
