// Each conversion beside its standard-library counterpart on the same inputs,
// named so that the pairs read side by side (TextToReal/short, FromChars/short).
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "numtext/entry.h"
#include "numtext/fixed_text.h"
#include "numtext/format.h"
#include "numtext/real_text.h"

namespace {

using zquad::Complex;

const std::vector<std::string> kShortTexts = {"3.25", "-1.5", "42", "0.1", "-2.75", "1000", ".5", "7"};
const std::vector<std::string> kLongTexts = {
    "1234567890123456789",
    "-98765432109876543210.5",
    "3.14159265358979323846264338327950288",
    "0.0000000000123456789012345678901234567",
    "271828182845904523536028747135266249775",
    "-1.000000000000000000000000000000000001",
};
const std::vector<double> kTypicalValues = {
    1.0, -2.5, 0.7071067811865476, -0.8660254037844386, 2.0 / 3, 12345.678901, 1e-7, -3e6,
};
const std::vector<std::string> kEntries = {"3-2i", "-i", "4.5", "1.5", "-1+2i", "+3+4i", "2i", "-0.25"};
// As typed, decimal commas, a bare i and a refused one among them.
const std::vector<std::string> kTypedEntries = {"3-2i", "-0,5", "1.25i", "7", "-i", "+882", "1,5-2i", "1e5"};
const std::vector<Complex> kResults = {
    {1, 0},       {2, -0.0}, {-0.5, -0.8660254037844386}, {0.7071067811865475, 0.7071067811865476}, {0, -4}, {-3, 0},
    {1.5, -2.25}, {0, 1},
};

void TextToReal(benchmark::State& state, const std::vector<std::string>* texts) {
  for (auto _ : state) {
    for (const auto& text : *texts) benchmark::DoNotOptimize(zquad::TextToReal(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

void FromChars(benchmark::State& state, const std::vector<std::string>* texts) {
  for (auto _ : state) {
    for (const auto& text : *texts) {
      double value = 0;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

void RealToFixedText(benchmark::State& state, const std::vector<double>* values) {
  for (auto _ : state) {
    for (double v : *values) benchmark::DoNotOptimize(zquad::RealToFixedText(v, 0, 7));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values->size()));
}

// Into a std::string as well, so that both sides pay for the result text.
void ToCharsFixed7(benchmark::State& state, const std::vector<double>* values) {
  for (auto _ : state) {
    for (double v : *values) {
      char buffer[400];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 7).ptr;
      benchmark::DoNotOptimize(std::string(buffer, end));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values->size()));
}

void EntryValue(benchmark::State& state, const std::vector<std::string>* entries) {
  for (auto _ : state) {
    for (const auto& entry : *entries) benchmark::DoNotOptimize(zquad::EntryValue(entry));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(entries->size()));
}

void ComplexText(benchmark::State& state, const std::vector<Complex>* values) {
  for (auto _ : state) {
    for (const auto& value : *values) benchmark::DoNotOptimize(zquad::ComplexText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values->size()));
}

}  // namespace

BENCHMARK_CAPTURE(TextToReal, short, &kShortTexts);
BENCHMARK_CAPTURE(FromChars, short, &kShortTexts);
BENCHMARK_CAPTURE(TextToReal, long, &kLongTexts);
BENCHMARK_CAPTURE(FromChars, long, &kLongTexts);
BENCHMARK_CAPTURE(RealToFixedText, typical, &kTypicalValues);
BENCHMARK_CAPTURE(ToCharsFixed7, typical, &kTypicalValues);
BENCHMARK_CAPTURE(EntryValue, typical, &kEntries);
BENCHMARK_CAPTURE(EntryValue, typed, &kTypedEntries);
BENCHMARK_CAPTURE(ComplexText, typical, &kResults);

BENCHMARK_MAIN();
