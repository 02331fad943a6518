#pragma once
#include <string_view>

namespace engine {

// Milliseconds since the process started (the kernel's start time, so the dynamic loader's
// work before main counts too; that start time comes in 10 ms ticks, so a launcher can give the
// exact one in INKBLADE_LAUNCHED_AT, epoch seconds).
double MsSinceStart();

// CPU time of every thread of the process so far, in milliseconds: what a step cost whatever
// else the machine was running.
double CpuMsSinceStart();

// Logs "Startup: <step> at <ms> ms (cpu <ms> ms)" at debug level; tools/startup_report.sh reads
// these lines.
void LogStartupStep(std::string_view step);
// The same for a step reached earlier, at `ms` (a MsSinceStart() reading).
void LogStartupStep(std::string_view step, double ms);

}  // namespace engine
