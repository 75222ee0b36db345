// Times programs from process start to their first painted frame on an X server,
// and reads their peak resident memory at that moment.
//
//   first_frame RUNS PROGRAM FLOOR
//
// Starts PROGRAM and FLOOR alternately, RUNS pairs after one unmeasured start
// of each, and prints the medians, the median of the pairs' ratios ("startup
// ratio": each pair ran side by side in time, so the machine's load at that
// moment cancels) and the difference of the median peak memories. A frame counts as
// painted when the X server's DAMAGE extension reports drawing into a top-level
// window of the started process; the first such report ends the measurement.

#include "XWatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "first_frame: %s\n", why);
    std::exit(2);
}

struct Sample {
    double milliseconds = 0;
    double peakResidentMiB = 0;
};

class Display : public XWatch {
public:
    Display() : XWatch(Fail) {}


    // Starts the program and waits for its first painted frame.
    Sample Measure(const char* program)
    {
        std::vector<xcb_damage_damage_t> damages;
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        char* const argv[] = {const_cast<char*>(program), nullptr};
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
            Fail("cannot start the program");

        std::optional<Sample> sample;
        const Clock::time_point deadline = start + std::chrono::seconds(20);
        while (!sample && Clock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
                poll(&fd, 1, 100);
                continue;
            }
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watch every new top-level window; only the program makes any here.
                damages.push_back(WatchDrawing(reinterpret_cast<xcb_create_notify_event_t*>(event)->window));
            } else if (type == damageNotify) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                sample = Sample{ms, PeakResidentMiB(pid)};
            }
            free(event);
        }

        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        for (const xcb_damage_damage_t damage : damages)
            xcb_damage_destroy(connection, damage);
        xcb_flush(connection);
        Drain();
        if (!sample)
            Fail("no frame was painted within 20 seconds");
        return *sample;
    }

private:
    static double PeakResidentMiB(pid_t pid)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // kB
        return 0;
    }

    // Lets the server finish with the ended process before the next one starts.
    void Drain()
    {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            free(event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: first_frame RUNS PROGRAM FLOOR\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* program = argv[2];
    const char* floor = argv[3];

    Display display;
    display.Measure(program);
    display.Measure(floor);
    std::vector<double> programTimes, floorTimes, programMemory, floorMemory, ratios;
    for (int run = 0; run < runs; ++run) {
        const Sample p = display.Measure(program);
        const Sample f = display.Measure(floor);
        programTimes.push_back(p.milliseconds);
        floorTimes.push_back(f.milliseconds);
        programMemory.push_back(p.peakResidentMiB);
        floorMemory.push_back(f.peakResidentMiB);
        ratios.push_back(p.milliseconds / f.milliseconds);
        std::printf("run %2d: program %7.2f ms %6.2f MiB   floor %7.2f ms %6.2f MiB\n", run + 1,
                    p.milliseconds, p.peakResidentMiB, f.milliseconds, f.peakResidentMiB);
    }
    std::printf("median: program %.2f ms, floor %.2f ms; ratio of each pair: %.2f to %.2f\n",
                Median(programTimes), Median(floorTimes), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("startup ratio: %.2f\n", Median(ratios));
    std::printf("memory over floor: %.2f MiB\n", Median(programMemory) - Median(floorMemory));
    return 0;
}
