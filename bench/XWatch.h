#pragma once

// What the start-up and input-latency harnesses share: a connection to the X
// server that hears of every new top-level window and has the DAMAGE
// extension ready, and the median of a set of timings.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct XWatch {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint8_t damageNotify = 0; // the event type of DAMAGE's reports

    // Connects, or calls `fail` with the reason.
    explicit XWatch(void (*fail)(const char* why))
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            fail("cannot connect to the X server");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        damageNotify = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    ~XWatch() { xcb_disconnect(connection); }

    // Asks to hear of drawing into the window, once each time its damage goes
    // from none to some; returns the damage object the reports name.
    xcb_damage_damage_t WatchDrawing(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(connection);
        xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection);
        return damage;
    }

    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;
};

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
