// Throughput of envelope writing and reading against gSOAP-generated code, and the cost of
// the registrations at library load. Prints figures; never fails on them.
#include "GsoapCodec.h"
#include "SoapBindings.h"
#include "VelkoCodec.h"

#include <algorithm>
#include <vector>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// CPU time (user and system) of this thread or process, so that other processes on the
// machine do not count.
double cpuSeconds(clockid_t clock)
{
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double threadSeconds()
{
  return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// CPU seconds per run of work, repeated for at least half a second after one warm-up run.
double secondsPerRun(const std::function<void()>& work)
{
  work();
  int runs = 0;
  const double start = threadSeconds();
  double elapsed = 0;
  do {
    work();
    ++runs;
    elapsed = threadSeconds() - start;
  } while (elapsed < 0.5 || runs < 3);
  return elapsed / runs;
}

double megabytesPerSecond(std::size_t bytes, double seconds)
{
  return double(bytes) / (1024.0 * 1024.0) / seconds;
}

void throughput(const Workload& workload)
{
  VelkoCodec velko(workload);
  GsoapCodec gsoap(workload);
  const QByteArray velkoMessage = velko.write();
  const std::string gsoapMessage = gsoap.write();
  if (velko.read(velkoMessage) != workload.loads * workload.products
      || gsoap.read(gsoapMessage) != workload.loads * workload.products)
    std::printf("  (a codec did not read back every product)\n");

  const double velkoWrite = secondsPerRun([&] { velko.write(); });
  const double gsoapWrite = secondsPerRun([&] { gsoap.write(); });
  const double velkoRead = secondsPerRun([&] { velko.read(velkoMessage); });
  const double gsoapRead = secondsPerRun([&] { gsoap.read(gsoapMessage); });

  const double vw = megabytesPerSecond(velkoMessage.size(), velkoWrite);
  const double gw = megabytesPerSecond(gsoapMessage.size(), gsoapWrite);
  const double vr = megabytesPerSecond(velkoMessage.size(), velkoRead);
  const double gr = megabytesPerSecond(gsoapMessage.size(), gsoapRead);
  std::printf("%-6s %9lld B %9zu B | write %8.1f %8.1f MB/s x%.2f (%.3f / %.3f ms) | read %8.1f %8.1f MB/s x%.2f (%.3f / %.3f ms)\n",
              workload.name, static_cast<long long>(velkoMessage.size()), gsoapMessage.size(), vw, gw, vw / gw,
              velkoWrite * 1e3, gsoapWrite * 1e3, vr, gr, vr / gr, velkoRead * 1e3, gsoapRead * 1e3);
}

long residentKilobytes()
{
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

struct LoadSample {
  double cpuMicros = 0;
  double wallMicros = 0;
  long residentKilobytes = 0;
  long heapKilobytes = 0;
};

// One load of the library in a fresh child process, as a host loads it once.
LoadSample loadOnce(const char* path)
{
  int channel[2];
  if (pipe(channel) != 0)
    return {};
  std::fflush(stdout);
  if (fork() == 0) {
    const long residentBefore = residentKilobytes();
    const std::size_t heapBefore = mallinfo2().uordblks;
    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = cpuSeconds(CLOCK_MONOTONIC);
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    LoadSample sample{(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1e6,
                      (cpuSeconds(CLOCK_MONOTONIC) - wallStart) * 1e6, residentKilobytes() - residentBefore,
                      long(mallinfo2().uordblks - heapBefore) / 1024};
    if (!library) {
      std::fprintf(stderr, "%s\n", dlerror());
      sample.cpuMicros = -1;
    }
    [[maybe_unused]] const auto written = ::write(channel[1], &sample, sizeof sample);
    _exit(0);
  }
  // Without the parent's write end, a child that dies before writing ends the read.
  close(channel[1]);
  LoadSample sample;
  sample.cpuMicros = -1;
  [[maybe_unused]] const auto read = ::read(channel[0], &sample, sizeof sample);
  wait(nullptr);
  close(channel[0]);
  return sample;
}

template <class Field>
Field median(std::vector<LoadSample> samples, Field LoadSample::*field)
{
  std::sort(samples.begin(), samples.end(), [field](const auto& a, const auto& b) { return a.*field < b.*field; });
  return samples[samples.size() / 2].*field;
}

// Each figure is the median of its own over the loads.
LoadSample medianOf(const std::vector<LoadSample>& samples)
{
  return {median(samples, &LoadSample::cpuMicros), median(samples, &LoadSample::wallMicros),
          median(samples, &LoadSample::residentKilobytes), median(samples, &LoadSample::heapKilobytes)};
}

void printLoad(const char* label, const LoadSample& sample)
{
  std::printf("  %-22s load %8.0f us CPU %8.0f us wall | resident +%6ld KB | heap +%6ld KB\n", label, sample.cpuMicros,
              sample.wallMicros, sample.residentKilobytes, sample.heapKilobytes);
}

double percent(double part, double whole)
{
  return whole > 0 ? 100.0 * part / whole : 0;
}

// Loads the two libraries alternately, each time in a fresh process, and compares the medians.
void compareLoads(const char* what, const char* without, const char* with)
{
  constexpr int loads = 15;
  std::vector<LoadSample> withoutSamples, withSamples;
  for (int i = 0; i < loads; ++i) {
    withoutSamples.push_back(loadOnce(without));
    withSamples.push_back(loadOnce(with));
  }
  const LoadSample a = medianOf(withoutSamples);
  const LoadSample b = medianOf(withSamples);
  std::printf("%s (median of %d loads, each in a fresh process)\n", what, loads);
  printLoad("without the bindings:", a);
  printLoad("with the bindings:", b);
  std::printf("  %-22s load %+8.0f us CPU (%+.1f%%) %+8.0f us wall (%+.1f%%) | resident %+6ld KB (%+.1f%%) | heap %+6ld KB\n",
              "the bindings add:", b.cpuMicros - a.cpuMicros, percent(b.cpuMicros - a.cpuMicros, a.cpuMicros),
              b.wallMicros - a.wallMicros, percent(b.wallMicros - a.wallMicros, a.wallMicros),
              b.residentKilobytes - a.residentKilobytes,
              percent(double(b.residentKilobytes - a.residentKilobytes), double(a.residentKilobytes)),
              b.heapKilobytes - a.heapKilobytes);
}

void probeLoads()
{
  // The module makes its own application object at load, as under a host without one.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef VELKO_MODULE_WITH
  compareLoads("The module library (src/host) with and without the fourteen binding modules", VELKO_MODULE_WITHOUT,
               VELKO_MODULE_WITH);
#endif
  compareLoads("A small library that only registers the bindings, and one that does not", VELKO_PROBE_WITHOUT,
               VELKO_PROBE_WITH);
}

// The registration calls alone, without loading code: in this process, once.
void timeRegistration()
{
  const double start = threadSeconds();
  registerAllSoapBindings();
  std::printf("registerAllSoapBindings() itself: %.0f us of CPU\n", (threadSeconds() - start) * 1e6);
}

}  // namespace

int main()
{
  std::printf("Load of the libraries, in processes that already hold Qt Widgets as the host does\n");
  probeLoads();
  timeRegistration();
  std::printf("\nBuscarCarga result, runtime vs gSOAP (MB/s of CPU time on each one's own message; x = runtime/gSOAP)\n");
  for (const Workload& workload : {Workload{"1KB", 1, 1}, Workload{"100KB", 10, 20}, Workload{"10MB", 100, 220}})
    throughput(workload);
  return 0;
}
