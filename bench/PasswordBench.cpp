// What one password hash and one check cost with the program's limits: the
// wait at each open of a protected diary, and the work a guesser pays per try.

#include "store/PasswordField.h"

#include <benchmark/benchmark.h>

namespace {

void HashWithProgramLimits(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(koyo::PasswordField::Hash("abcd1234"));
}
BENCHMARK(HashWithProgramLimits)->Unit(benchmark::kMillisecond)->Iterations(5);

void CheckWithProgramLimits(benchmark::State& state) {
    const auto field = koyo::PasswordField::Hash("abcd1234");
    for (auto _ : state)
        benchmark::DoNotOptimize(field->Matches("abcd1235"));
}
BENCHMARK(CheckWithProgramLimits)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
