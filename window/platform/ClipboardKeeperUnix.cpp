// The keeper where the X11 clipboard dies with its owner (Linux and the other Unix systems but
// macOS): spawned with posix_spawn in a session of its own, the message through a pipe.

#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

// The time the program waits for the keeper to own the clipboard.
constexpr int KeeperStartMilliseconds = 5000;

// The variable that names Qt's platform, as it starts an entry of the environment.
constexpr std::string_view PlatformVariable = "QT_QPA_PLATFORM=";

bool WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QByteArray ReadToEnd(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

// The environment of the keeper: this program's, with its Qt platform named, so that the keeper
// serves the clipboard this program owns.
std::vector<QByteArray> KeeperEnvironment(const QString &platformName)
{
    std::vector<QByteArray> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with(PlatformVariable))
            environment.emplace_back(*variable);
    }
    environment.push_back(QByteArray(PlatformVariable.data(), PlatformVariable.size()) +
                          platformName.toLocal8Bit());
    return environment;
}

// The keeper started with its two pipes: standard input from the program, standard output to
// it, standard error shared; a session of its own (no terminal, no process group to be signalled
// with this program's), in the root folder (it keeps no folder busy), with default signal
// handling. False when it could not be started.
bool StartKeeper(const QString &program, const QString &platformName, int stdinFd, int stdoutFd)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, stdinFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&files, "/");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = program.toLocal8Bit();
    char *arguments[] = {const_cast<char *>(path.constData()),
                         const_cast<char *>(ClipboardKeeperArgument), nullptr};
    std::vector<QByteArray> environment = KeeperEnvironment(platformName);
    std::vector<char *> environmentPointers;
    for (QByteArray &variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    pid_t keeper = 0;
    const int spawned = posix_spawn(&keeper, path.constData(), &files, &attributes, arguments,
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return spawned == 0;
}

// Hands the message to the keeper, then waits for it to say that it owns the clipboard.
bool WaitForKeeper(int toKeeper, int fromKeeper, const QByteArray &message)
{
    // A keeper that ended early must not end this program with SIGPIPE.
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    WriteAll(toKeeper, message);
    close(toKeeper);
    std::signal(SIGPIPE, previousHandler);

    pollfd answer{fromKeeper, POLLIN, 0};
    char owned = 0;
    int ready;
    do {
        ready = poll(&answer, 1, KeeperStartMilliseconds);
    } while (ready < 0 && errno == EINTR);
    const bool keeps = ready == 1 && read(fromKeeper, &owned, 1) == 1 && owned == '1';
    close(fromKeeper);
    return keeps;
}

} // namespace

bool HandClipboardToKeeper(const QString &program, const QMimeData &data,
                           const QString &platformName)
{
    const QByteArray message = EncodeMimeData(data);
    int toKeeper[2];
    int fromKeeper[2];
    if (pipe2(toKeeper, O_CLOEXEC) != 0)
        return false;
    if (pipe2(fromKeeper, O_CLOEXEC) != 0) {
        close(toKeeper[0]);
        close(toKeeper[1]);
        return false;
    }
    const bool started = StartKeeper(program, platformName, toKeeper[0], fromKeeper[1]);
    close(toKeeper[0]);
    close(fromKeeper[1]);
    if (!started) {
        close(toKeeper[1]);
        close(fromKeeper[0]);
        return false;
    }
    return WaitForKeeper(toKeeper[1], fromKeeper[0], message);
}

int RunClipboardKeeper(int argc, char *argv[])
{
    std::unique_ptr<QMimeData> data = DecodeMimeData(ReadToEnd(STDIN_FILENO));
    if (!data)
        return KeeperIncompleteMessageStatus;
    // Whoever reads our standard error may be gone long before the keeper ends.
    std::signal(SIGPIPE, SIG_IGN);

    QGuiApplication application(argc, argv);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QMimeData *kept = data.release(); // the clipboard's from here on
    clipboard->setMimeData(kept);
    if (!clipboard->ownsClipboard() || clipboard->mimeData() != kept)
        return KeeperNoClipboardStatus;
    // The clipboard is ours: the program may end. Nothing more goes to it; a program that gave
    // up waiting has ended anyway, and the table is still worth keeping.
    [[maybe_unused]] const ssize_t told = write(STDOUT_FILENO, "1", 1);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nothing, STDOUT_FILENO);
    close(nothing);

    // Qt signals any change of the clipboard's owner; the keeper waits for nothing else, asleep
    // in the event loop.
    QObject::connect(clipboard, &QClipboard::changed, &application,
                     [clipboard](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                             QCoreApplication::quit();
                     });
    const int status = QGuiApplication::exec();
    // WORKAROUND: Qt's teardown of the application loads the font configuration (to remove
    // application fonts), about a second on a busy machine, for a keeper that never drew a
    // letter. The clipboard is another program's now: nothing is left to hand over or save, so
    // the keeper ends here, its X connection closed by the system.
    std::_Exit(status);
}
