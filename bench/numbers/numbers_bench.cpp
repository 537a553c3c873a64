// Each pair runs the same field-sized inputs through our routine and through the C library, so
// one run shows the ratio.
#include "controls/edit_picture.h"
#include "controls/number_reading.h"
#include "rtl/fpu.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What a user types or pastes into an offset field.
const std::array<std::string, 8> kTyped = {"0",     "-12", "999",    "-1000",
                                           "12345", "1.5", "-2.5e2", "86400000"};
// What the fields show: picture output, with separators and a trailing sign in some.
const std::array<std::string, 8> kShown = {"00",    "-05", "123", "-999",
                                           "1,234", "59",  "12-", "86400000"};
const std::array<double, 8> kValues = {0, 5, -5, 59, -999, 1234, -86400, 999999};

// Pasted long numbers: 20 to 30 significant digits, or exponents far from zero, take the
// big-integer path of the reader.
const std::array<std::string, 8> kLong = {
    "12345678901234567890.5",          "-0.000123456789012345678901234",
    "3.14159265358979323846264338",    "9.87654321098765432109e300",
    "1.2345678901234567890123e-300",   "-98765432109876543210987",
    "2.718281828459045235360287e4000", "6.02214076e-23"};

void BM_ParseDecimal(benchmark::State& State, const std::array<std::string, 8>& Texts) {
  for (auto _ : State) {
    for (const auto& Text : Texts) {
      int ErrorPos = 0;
      benchmark::DoNotOptimize(ParseDecimal(Text, ErrorPos));
      benchmark::DoNotOptimize(ErrorPos);
    }
  }
  State.SetItemsProcessed(State.iterations() * Texts.size());
}

void BM_strtold(benchmark::State& State, const std::array<std::string, 8>& Texts) {
  for (auto _ : State) {
    for (const auto& Text : Texts) {
      char* End = nullptr;
      benchmark::DoNotOptimize(std::strtold(Text.c_str(), &End));
      benchmark::DoNotOptimize(End);
    }
  }
  State.SetItemsProcessed(State.iterations() * Texts.size());
}

void BM_TextToNumber(benchmark::State& State) {
  for (auto _ : State) {
    for (const auto& Text : kShown) benchmark::DoNotOptimize(TextToNumber(Text));
  }
  State.SetItemsProcessed(State.iterations() * kShown.size());
}

void BM_strtod(benchmark::State& State) {
  for (auto _ : State) {
    for (const auto& Text : kShown) {
      char* End = nullptr;
      benchmark::DoNotOptimize(std::strtod(Text.c_str(), &End));
      benchmark::DoNotOptimize(End);
    }
  }
  State.SetItemsProcessed(State.iterations() * kShown.size());
}

void BM_FormatByMask(benchmark::State& State) {
  for (auto _ : State) {
    for (const double Value : kValues) benchmark::DoNotOptimize(FormatByMask("-999", Value));
  }
  State.SetItemsProcessed(State.iterations() * kValues.size());
}

// The nearest C library equivalent of "-999": a sign and at least three digits, into a string.
void BM_snprintf(benchmark::State& State) {
  for (auto _ : State) {
    for (const double Value : kValues) {
      char Text[32];
      const int Length = std::snprintf(Text, sizeof Text, "%04.0f", Value);
      benchmark::DoNotOptimize(std::string(Text, static_cast<std::size_t>(Length)));
    }
  }
  State.SetItemsProcessed(State.iterations() * kValues.size());
}

BENCHMARK_CAPTURE(BM_ParseDecimal, typed, kTyped);
BENCHMARK_CAPTURE(BM_strtold, typed, kTyped);
BENCHMARK_CAPTURE(BM_ParseDecimal, long, kLong);
BENCHMARK_CAPTURE(BM_strtold, long, kLong);
BENCHMARK(BM_TextToNumber);
BENCHMARK(BM_strtod);
BENCHMARK(BM_FormatByMask);
BENCHMARK(BM_snprintf);

} // namespace

int main(int argc, char** argv) {
  InitFloatingPoint();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
