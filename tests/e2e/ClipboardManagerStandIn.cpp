// clipboard-manager-stand-in: a minimal X11 clipboard manager for the end-to-end test. It owns
// the selection CLIPBOARD_MANAGER; asked to SAVE_TARGETS (as a program does at its exit), it
// reads the clipboard's text/html, text/plain and UTF8_STRING from their owner, takes the
// clipboard and serves them until another program copies something. Writes "ready" on its
// standard output once it owns CLIPBOARD_MANAGER, and "saved N" after a save of N targets,
// followed by " from another client than the one asking" when the clipboard was not the asking
// program's. As desktops' managers differ: with --text-only it keeps text/plain and UTF8_STRING
// only (as xfce4-clipman does); with --silent it owns CLIPBOARD_MANAGER but never answers.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

xcb_connection_t *connection;
xcb_window_t window;

xcb_atom_t Atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

struct Data
{
    xcb_atom_t type;
    std::vector<unsigned char> bytes;
};

// Waits for the answer to our conversion, setting aside the other events.
xcb_selection_notify_event_t WaitForNotify(std::vector<xcb_generic_event_t *> &later)
{
    for (;;) {
        xcb_generic_event_t *event = xcb_wait_for_event(connection);
        if (!event)
            std::exit(1);
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto notify = *reinterpret_cast<xcb_selection_notify_event_t *>(event);
            std::free(event);
            return notify;
        }
        later.push_back(event);
    }
}

bool Fetch(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property,
           std::vector<xcb_generic_event_t *> &later, Data &data)
{
    xcb_convert_selection(connection, window, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const xcb_selection_notify_event_t notify = WaitForNotify(later);
    if (notify.property == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, true, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
                                   nullptr);
    if (!reply)
        return false;
    const auto *bytes = static_cast<const unsigned char *>(xcb_get_property_value(reply));
    data.type = reply->type;
    data.bytes.assign(bytes, bytes + xcb_get_property_value_length(reply));
    std::free(reply);
    return true;
}

void Notify(const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
    xcb_flush(connection);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool textOnly = argc == 2 && std::strcmp(argv[1], "--text-only") == 0;
    const bool silent = argc == 2 && std::strcmp(argv[1], "--silent") == 0;
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t property = Atom("STAND_IN_DATA");
    std::vector<xcb_atom_t> kept = {Atom("text/plain"), Atom("UTF8_STRING")};
    if (!textOnly)
        kept.push_back(Atom("text/html"));

    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<xcb_atom_t, Data> saved;
    std::vector<xcb_generic_event_t *> later;
    for (;;) {
        xcb_generic_event_t *event;
        if (!later.empty()) {
            event = later.front();
            later.erase(later.begin());
        } else if (!(event = xcb_wait_for_event(connection))) {
            return 1;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t *>(event);
            if (request.selection == manager && request.target == saveTargets && silent) {
                std::printf("asked, not answering\n");
                std::fflush(stdout);
            } else if (request.selection == manager && request.target == saveTargets) {
                // Whether the clipboard is still the asking program's: windows of one client
                // share the bits of the X server's resource id base.
                xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                        connection, xcb_get_selection_owner(connection, clipboard), nullptr);
                const uint32_t client = ~xcb_get_setup(connection)->resource_id_mask;
                const bool asker = owner && (owner->owner & client) == (request.requestor & client);
                std::free(owner);
                saved.clear();
                for (const xcb_atom_t target : kept) {
                    Data data;
                    if (Fetch(clipboard, target, property, later, data))
                        saved[target] = data;
                }
                xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
                Notify(request, request.property);
                std::printf("saved %zu%s\n", saved.size(),
                            asker ? "" : " from another client than the one asking");
                std::fflush(stdout);
            } else if (request.selection == clipboard && request.target == targets) {
                std::vector<xcb_atom_t> offered{targets};
                for (const auto &entry : saved)
                    offered.push_back(entry.first);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                    request.property, XCB_ATOM_ATOM, 32, offered.size(),
                                    offered.data());
                Notify(request, request.property);
            } else if (request.selection == clipboard && saved.count(request.target)) {
                const Data &data = saved[request.target];
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                    request.property, data.type, 8, data.bytes.size(),
                                    data.bytes.data());
                Notify(request, request.property);
            } else {
                Notify(request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
}
