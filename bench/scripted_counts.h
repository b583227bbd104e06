// Whole runs of a program on a scripted host that counts what it is shown, reported as benchmark
// counters: each iteration runs the program on a fresh host until the host's script runs out,
// and each count is given per second of the virtual time it was counted over.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "pc/host/scripted/scripted_host.h"
#include "pc/program_runner.h"

namespace bench_support {

using Counts = std::map<std::string, double>;

// make_host() returns a scripted host, its keys and time limit set, with a member `counts`.
template <typename MakeHost>
void CountPerSecond(benchmark::State& state, MakeHost make_host, pc::ProgramMain program,
                    pc::Micros counted_micros) {
  Counts totals;
  for (auto _ : state) {
    auto host = make_host();
    try {
      pc::RunProgram(host, program);
    } catch (const pc::ScriptExhausted&) {
    }
    for (const auto& [name, count] : host.counts) totals[name] += count;
  }
  const double seconds = static_cast<double>(state.iterations()) * counted_micros / 1e6;
  for (const auto& [name, count] : totals) state.counters[name] = count / seconds;
}

}  // namespace bench_support
