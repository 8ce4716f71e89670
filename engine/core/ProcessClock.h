#pragma once

namespace engine {

// Time since the operating system started this process, for start-up
// figures that must include what happens before main (loading the
// libraries): on Linux from the kernel's start time of the process (to its
// clock tick, 10 ms), in a browser from the page's navigation start, and
// elsewhere from the program's static initialisation.
class ProcessClock {
public:
    static double MillisecondsSinceStart();
};

} // namespace engine
