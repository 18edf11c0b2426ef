#pragma once

/// The process's peak resident memory (Linux: VmHWM), which can be started over.
class PeakMemory {
public:
    /// Makes the peak the present resident size (/proc/self/clear_refs); false where not possible.
    static bool reset();
    /// The peak in MB since the start or the last reset; 0 where unknown.
    static double peakMb();
};
