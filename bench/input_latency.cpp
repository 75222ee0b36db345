// Times a key press from the X server to the repainted window: the key goes in
// through XTEST, and the time runs until the DAMAGE extension reports drawing
// into the window that has the focus.
//
//   input_latency PRESSES PROGRAM FLOOR
//
// Starts both programs, waits for their first frames, then presses Right and
// Left by turns in blocks of 20, a block to the program and a block to the
// floor, until each has had PRESSES presses. Prints the medians and, last,
// "input latency ratio: R", the program's median over the floor's.

#include "XWatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t KeysymRight = 0xff53;
constexpr std::uint32_t KeysymLeft = 0xff51;
constexpr std::uint32_t KeysymShift = 0xffe1;
constexpr int Block = 20;

std::vector<pid_t> started;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "input_latency: %s\n", why);
    for (const pid_t pid : started)
        kill(pid, SIGTERM);
    std::exit(2);
}

class Server : public XWatch {
public:
    Server() : XWatch(Fail)
    {
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
        if (!xtest || !xtest->present)
            Fail("the X server has no XTEST extension");
        right = Keycode(KeysymRight);
        left = Keycode(KeysymLeft);

        // The first key from XTEST's own keyboard makes the server switch keymaps
        // and tell every client; a program would lose the key that comes with
        // that. So one key goes in before any program starts.
        const std::uint8_t shift = Keycode(KeysymShift);
        xcb_test_fake_input(connection, XCB_KEY_PRESS, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            free(event);
    }

    struct Client {
        pid_t pid = 0;
        xcb_window_t window = 0;
        xcb_damage_damage_t damage = 0;
    };

    // Starts the program and waits for its first frame; its top-level window
    // is the first new window that is drawn into.
    Client Start(const char* program)
    {
        Client client;
        char* const argv[] = {const_cast<char*>(program), nullptr};
        if (posix_spawn(&client.pid, program, nullptr, nullptr, argv, environ) != 0)
            Fail("cannot start a program");
        started.push_back(client.pid);
        std::vector<xcb_damage_damage_t> watched;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        while (!client.window && Clock::now() < deadline) {
            xcb_generic_event_t* event = Wait(deadline);
            if (!event)
                continue;
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                watched.push_back(WatchDrawing(reinterpret_cast<xcb_create_notify_event_t*>(event)->window));
            } else if (type == damageNotify) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                client.window = notify->drawable;
                client.damage = notify->damage;
            }
            free(event);
        }
        if (!client.window)
            Fail("a program painted no frame within 20 seconds");
        for (const xcb_damage_damage_t damage : watched)
            if (damage != client.damage)
                xcb_damage_destroy(connection, damage);
        Settle(client);
        return client;
    }

    void Stop(const Client& client)
    {
        kill(client.pid, SIGTERM);
        waitpid(client.pid, nullptr, 0);
    }

    // Raises the client's window above the other, whose drawing would
    // otherwise hide it from DAMAGE, and gives it the keyboard.
    void Focus(const Client& client)
    {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, client.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, client.window, XCB_CURRENT_TIME);
        xcb_flush(connection);
        Settle(client);
    }

    // One press and release of Right or Left; the milliseconds from the press
    // to the first report of drawing into the client's window.
    double Press(const Client& client, bool toTheRight)
    {
        const std::uint8_t key = toTheRight ? right : left;
        const Clock::time_point start = Clock::now();
        xcb_test_fake_input(connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        std::optional<double> milliseconds;
        const Clock::time_point deadline = start + std::chrono::seconds(5);
        while (!milliseconds && Clock::now() < deadline) {
            xcb_generic_event_t* event = Wait(deadline);
            if (!event)
                continue;
            if ((event->response_type & 0x7f) == damageNotify
                && reinterpret_cast<xcb_damage_notify_event_t*>(event)->damage == client.damage)
                milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            free(event);
        }
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        if (!milliseconds)
            Fail("a key press was not answered within 5 seconds");
        Settle(client);
        return *milliseconds;
    }

private:
    xcb_generic_event_t* Wait(Clock::time_point deadline)
    {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::clamp<long long>(remaining, 0, 100)));
        return xcb_poll_for_event(connection);
    }

    // Waits until the client has drawn nothing for 20 ms, then clears its
    // damage so that the next drawing is reported afresh.
    void Settle(const Client& client)
    {
        for (;;) {
            const Clock::time_point quiet = Clock::now() + std::chrono::milliseconds(20);
            bool drawn = false;
            while (Clock::now() < quiet) {
                xcb_generic_event_t* event = Wait(quiet);
                if (event && (event->response_type & 0x7f) == damageNotify)
                    drawn = true;
                free(event);
            }
            xcb_damage_subtract(connection, client.damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection);
            if (!drawn)
                return;
        }
    }

    std::uint8_t Keycode(std::uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        if (!mapping)
            Fail("cannot read the keyboard mapping");
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        std::uint8_t found = 0;
        for (int i = 0; i < count * mapping->keysyms_per_keycode && !found; ++i)
            if (keysyms[i] == keysym)
                found = static_cast<std::uint8_t>(setup->min_keycode + i / mapping->keysyms_per_keycode);
        free(mapping);
        if (!found)
            Fail("the keyboard has no arrow keys");
        return found;
    }

    std::uint8_t right = 0, left = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: input_latency PRESSES PROGRAM FLOOR\n");
        return 2;
    }
    const int presses = std::max(Block, std::atoi(argv[1]) / Block * Block);

    Server server;
    const Server::Client program = server.Start(argv[2]);
    const Server::Client floor = server.Start(argv[3]);
    std::vector<double> programTimes, floorTimes;
    bool toTheRight = true;
    for (int block = 0; block < presses / Block; ++block) {
        for (const auto& [client, times] : {std::pair{&program, &programTimes}, std::pair{&floor, &floorTimes}}) {
            server.Focus(*client);
            for (int i = 0; i < Block; ++i) {
                times->push_back(server.Press(*client, toTheRight));
                toTheRight = !toTheRight;
            }
        }
    }
    server.Stop(program);
    server.Stop(floor);

    std::printf("input latency: program %.3f ms, floor %.3f ms (medians of %d presses each)\n",
                Median(programTimes), Median(floorTimes), presses);
    std::printf("input latency ratio: %.2f\n", Median(programTimes) / Median(floorTimes));
    return 0;
}
