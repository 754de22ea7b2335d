// ParseFloatText and FormatFloatText against the C library's strtold and
// snprintf with "%.17Le", on one fixed mix of inputs. FormatFloatText builds on
// snprintf; the goal is at most 1.5 times its time on the full mix.
// ParseFloatText does its own exact arithmetic, written plainly for clarity, and
// is about ten times slower than glibc's strtold: a quarter of a microsecond
// for an everyday text, a millisecond for a text of thousands of digits near the
// smallest subnormal. Nobody who types into a box can tell.
//
//     float_text_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "FloatText.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Two mixes, chosen by the benchmark's argument:
//   /0  the full mix: short everyday texts, long digit strings, large and small
//       exponents, subnormal numbers and zero;
//   /1  the everyday texts alone, where a fixed overhead would show most.
// Written with '.', which both sides read.
const std::vector<std::string>& Texts(long mix)
{
    static const std::vector<std::string> everyday = {
        "0", "37", "-40", "36.6", "-273.15", "97.88", "0.00001", "1e10", "1E15", "212",
    };
    static const std::vector<std::string> full = [] {
        std::vector<std::string> texts = everyday;
        texts.insert(texts.end(), {
            "1.3219E4931",
            "-2.5e-300",
            "3.14159265358979323846264338327950288",
            "123456789012345678901234567890123456789012345678901234567890",
            "0.000000000000000000000000000000000000000000000000000000000001",
            "1.18973149535723176502e4932",
            "3.6451995318824746025e-4951",
            "1e-4940",
            "4.9406564584124654e-324",
            "1.0000000000000000000542101086242752217003726400434970855712890625",
            "18446744073709551617",
        });
        return texts;
    }();
    return mix == 0 ? full : everyday;
}

// The values of the texts, as the numbers to format.
const std::vector<long double>& Values(long mix)
{
    static const auto make = [](long m) {
        std::vector<long double> values;
        for (const std::string& text : Texts(m))
            values.push_back(std::strtold(text.c_str(), nullptr));
        values.push_back(1.0L / 3);
        values.push_back(-459.67L);
        if (m == 0) {
            values.push_back(LDBL_MAX);
            values.push_back(LDBL_TRUE_MIN);
        }
        return values;
    };
    static const std::vector<long double> full = make(0);
    static const std::vector<long double> everyday = make(1);
    return mix == 0 ? full : everyday;
}

void ParseFloatTextMix(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts(state.range(0));
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(ParseFloatText(text, '.'));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(ParseFloatTextMix)->Arg(0)->Arg(1);

void StrtoldMix(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts(state.range(0));
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(StrtoldMix)->Arg(0)->Arg(1);

void FormatFloatTextMix(benchmark::State& state)
{
    const std::vector<long double>& values = Values(state.range(0));
    for (auto _ : state) {
        for (long double value : values)
            benchmark::DoNotOptimize(FormatFloatText(value, ','));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(FormatFloatTextMix)->Arg(0)->Arg(1);

void SnprintfMix(benchmark::State& state)
{
    const std::vector<long double>& values = Values(state.range(0));
    char text[64];
    for (auto _ : state) {
        for (long double value : values) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17Le", value));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(SnprintfMix)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
