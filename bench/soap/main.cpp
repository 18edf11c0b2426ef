// Speed of envelope writing and reading against gSOAP-generated code of the same types, and the cost of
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

// CPU seconds per run of work after one warm-up run: the quickest of five rounds, each repeating
// the work for at least a tenth of a second, so that other work on the machine counts little.
double secondsPerRun(const std::function<void()>& work)
{
  work();
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    int runs = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    do {
      work();
      ++runs;
      elapsed = threadSeconds() - start;
    } while (elapsed < 0.1 || runs < 3);
    best = round == 0 ? elapsed / runs : std::min(best, elapsed / runs);
  }
  return best;
}

double megabytesPerSecond(qsizetype bytes, double seconds)
{
  return double(bytes) / (1024.0 * 1024.0) / seconds;
}

// One line of figures: milliseconds per message and MB/s of each side, and how many times
// faster the runtime is.
void printPair(const char* what, double velkoSeconds, qsizetype velkoBytes, double gsoapSeconds, qsizetype gsoapBytes)
{
  std::printf("  %-24s runtime %9.3f ms %8.1f MB/s | gSOAP %9.3f ms %8.1f MB/s | runtime x%.2f\n", what,
              velkoSeconds * 1e3, megabytesPerSecond(velkoBytes, velkoSeconds), gsoapSeconds * 1e3,
              megabytesPerSecond(gsoapBytes, gsoapSeconds), gsoapSeconds / velkoSeconds);
}

// Both sides write the same content; each reads the message the other wrote as well as its own.
void throughput(const Workload& workload)
{
  VelkoCodec velko(workload);
  GsoapCodec gsoap(workload);
  const QByteArray velkoMessage = velko.write();
  const QByteArray gsoapMessage = gsoap.write();
  const int products = workload.loads * workload.products;
  for (const QByteArray* message : {&velkoMessage, &gsoapMessage})
    if (velko.read(*message) != products || gsoap.read(*message) != products)
      std::printf("  (a codec did not read back every product)\n");

  std::printf("%s: %lld bytes written by the runtime, %lld by gSOAP\n", workload.name,
              static_cast<long long>(velkoMessage.size()), static_cast<long long>(gsoapMessage.size()));
  printPair("write", secondsPerRun([&] { velko.write(); }), velkoMessage.size(),
            secondsPerRun([&] { gsoap.write(); }), gsoapMessage.size());
  printPair("read the runtime's bytes", secondsPerRun([&] { velko.read(velkoMessage); }), velkoMessage.size(),
            secondsPerRun([&] { gsoap.read(velkoMessage); }), velkoMessage.size());
  printPair("read gSOAP's bytes", secondsPerRun([&] { velko.read(gsoapMessage); }), gsoapMessage.size(),
            secondsPerRun([&] { gsoap.read(gsoapMessage); }), gsoapMessage.size());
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
  std::printf("\nBuscarCarga result, runtime vs gSOAP: CPU time per message, MB/s of the bytes written or read\n");
  for (const Workload& workload : {Workload{"1KB", 1, 1}, Workload{"100KB", 10, 20}, Workload{"10MB", 100, 220}})
    throughput(workload);
  return 0;
}
