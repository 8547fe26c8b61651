#pragma once

#include <fstream>
#include <string>

// The process's memory as /proc/self/status tells it, in kB: VmRSS now, VmHWM its peak.
struct PeakMemory {
    long residentKb = -1;
    long peakKb = -1;
    // Reset could bring the peak down to the resident size; without it the peak counts
    // from the start of the process.
    bool peakWasReset = false;

    static PeakMemory Read() {
        PeakMemory m;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) m.residentKb = std::stol(line.substr(6));
            if (line.rfind("VmHWM:", 0) == 0) m.peakKb = std::stol(line.substr(6));
        }
        return m;
    }

    // Sets the peak back to the resident size (where the kernel allows), then reads.
    static PeakMemory Reset() {
        bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
        PeakMemory m = Read();
        m.peakWasReset = reset && m.peakKb <= m.residentKb + 64;
        return m;
    }
};
