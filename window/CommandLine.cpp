#include "CommandLine.h"

#include "Translations.h"
#include "VersionNotice.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The options that QGuiApplication and QApplication take for themselves (Qt's documentation of
// both classes), accepted here so that the parser does not refuse them; Qt reads them later.
void AddQtOptions(QCommandLineParser &parser)
{
    const char *const withValue[] = {
            "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
            "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
            "style",       "stylesheet",         "qmljsdebugger"};
    const char *const withoutValue[] = {"reverse", "widgetcount", "nograb", "dograb"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : withoutValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Writes text on stream; false, errno telling why, when it did not all go out.
bool Print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

// The help or the version on standard output; a failed write (a full disk) is said, with the
// system's reason, and ends the program with its own status.
int Answer(const QString &text)
{
    if (Print(stdout, text))
        return 0;
    const int error = errno;
    Print(stderr,
          QStringLiteral("%1 : impossible d'écrire sur la sortie standard : %2\n")
                  .arg(QCoreApplication::applicationName(),
                       QString::fromLocal8Bit(std::strerror(error))));
    return CommandLineWriteError;
}

// Qt's help names the program by the path it was started with, and says "Usage" unless Qt's
// French translations are installed: its first line is written here, as the converter's is.
QString HelpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    text.replace(
            0, lineEnd,
            QStringLiteral("Utilisation : %1 [options]").arg(QCoreApplication::applicationName()));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOptions :\n"));
    return text;
}

// The argument as the user wrote it that holds the option name, with its one or two dashes.
QString AsWritten(const QString &name)
{
    for (const QString &argument : QCoreApplication::arguments()) {
        for (const QString &dashes : {QStringLiteral("--"), QStringLiteral("-")}) {
            if (argument == dashes + name || argument.startsWith(dashes + name + u'='))
                return dashes + name;
        }
    }
    return QStringLiteral("--") + name;
}

int RefuseCommandLine(const QCommandLineParser &parser)
{
    const QString name = QCoreApplication::applicationName();
    const QStringList unknown = parser.unknownOptionNames();
    const QString problem = unknown.isEmpty()
            ? parser.errorText()
            : QStringLiteral("option inconnue « %1 »").arg(AsWritten(unknown.first()));
    Print(stderr, QStringLiteral("%1 : %2\nEssayez « %1 --help ».\n").arg(name, problem));
    return CommandLineUsageError;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    // Started from the desktop: nothing to read, nothing to spend.
    if (argc < 2)
        return std::nullopt;
    // A core application alone, which needs no display: the help's program name and Qt's
    // French texts of the help ("Utilisation", "Options") come through it. It is gone before
    // the window's application.
    int coreArgc = argc;
    const QCoreApplication core(coreArgc, argv);
    QTranslator translator;
    InstallFrenchTranslations(translator);

    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Met en tableau les absences des professeurs copiées depuis EDT, "
                           "prêt à coller dans l'ENT, un tableur ou un traitement de texte."));
    // Qt's options are words after one dash (-platform), not runs of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The help and the version as Qt's addHelpOption() and addVersionOption() name them, with
    // French descriptions (Qt's French translations lack some of theirs).
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Afficher cette aide et terminer."));
    // -V as the converter and most commands take it; -v as Qt's addVersionOption() names it.
    const QCommandLineOption version(
            {QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
            QStringLiteral("Afficher la version et terminer."));
    parser.addOptions({help, version});
    AddQtOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return RefuseCommandLine(parser);
    if (parser.isSet(help))
        return Answer(HelpText(parser));
    if (parser.isSet(version))
        return Answer(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()) +
                      QString::fromUtf8(VersionNotice.data(),
                                        static_cast<qsizetype>(VersionNotice.size())));
    return std::nullopt;
}
