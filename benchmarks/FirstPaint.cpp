// Time from a program's start to the first paint of its first top-level window, as the X server
// sees it: the DAMAGE extension reports the first drawing into the window, whatever the toolkit
// draws with. Usage: first-paint PROGRAM [ARGUMENTS...]   (DISPLAY names the server)
// Prints the milliseconds from start to first paint, the processor time the program had used by
// then (all its threads, from the kernel's scheduler statistics: on a shared machine the less
// noisy figure) and the painted window's size, then ends the program.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace {

// Milliseconds on a processor so far, summed over the process's threads.
double ProcessorMilliseconds(pid_t process)
{
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    double nanoseconds = 0;
    if (DIR *folder = opendir(tasks.c_str())) {
        while (const dirent *task = readdir(folder)) {
            if (task->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + task->d_name + "/schedstat");
            double onProcessor = 0;
            if (schedstat >> onProcessor)
                nanoseconds += onProcessor;
        }
        closedir(folder);
    }
    return nanoseconds / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-paint PROGRAM [ARGUMENTS...]\n");
        return 64;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first-paint: no X display\n");
        return 69;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first-paint: the X server has no DAMAGE extension\n");
        return 69;
    }
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // New top-level windows show as CreateNotify and MapNotify on the root.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto start = std::chrono::steady_clock::now();
    pid_t child;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "first-paint: cannot start %s\n", argv[1]);
        return 69;
    }

    // Drawing into a window that is not mapped shows nowhere: the first damage of a mapped
    // top-level window is the first paint.
    std::set<xcb_window_t> mapped;
    int status = 1;
    while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_wait_for_event(connection), &std::free}) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            if (created->parent == root && !created->override_redirect) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            mapped.insert(reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto *painted = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
            if (!mapped.count(painted->drawable))
                continue;
            const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
            std::printf("%.2f %.2f %ux%u\n", ms, ProcessorMilliseconds(child),
                        painted->geometry.width, painted->geometry.height);
            status = 0;
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
